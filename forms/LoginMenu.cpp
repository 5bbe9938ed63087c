#include "forms/LoginMenu.h"

#include "scores/SettingsStore.h"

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
        names[profile] = defaultProfileName(profile);
        connect(items[profile], &QAction::triggered, this, [this, profile] {
            showMarks(); // a click toggles a checkable item; the marks follow the window's choice
            Q_EMIT clicked(profile);
        });
    }
}

void LoginMenu::loadProfileNames(SettingsStore& store) {
    names = readProfileNames(store);
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        items[profile]->setText(captionOf(names[profile]));
    }
}

const std::string& LoginMenu::profileName(int profile) const {
    return names.at(static_cast<std::size_t>(profile));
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
