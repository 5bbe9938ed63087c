#include "forms/LoginMenu.h"

#include <QAction>

namespace orbolith {

namespace {

// A name as a menu caption: "&" would mark an access key, "&&" shows it.
QString captionOf(const std::string& name) {
    return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

LoginMenu::LoginMenu(const std::array<QAction*, ProfileSlots>& loginItems, QObject* parent)
    : QObject(parent), items(loginItems) {
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        connect(items[profile], &QAction::triggered, this, [this, profile] {
            showMarks(); // a click toggles a checkable item; the marks follow the session
            Q_EMIT clicked(profile);
        });
    }
}

void LoginMenu::showProfileNames(const std::array<std::string, ProfileSlots>& names) {
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        items[profile]->setText(captionOf(names[profile]));
    }
}

void LoginMenu::checkProfile(int profile) {
    checked = profile;
    showMarks();
}

void LoginMenu::showMarks() {
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        items[profile]->setChecked(checked == profile);
    }
}

} // namespace orbolith
