#include "forms/LanguageMenu.h"

#include "language/LanguagePick.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "session/GameSession.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace orbolith {

void speakChosenLanguage(GameSession& session, Translations& translations) {
    QObject::connect(
        &session, &GameSession::languageChanged, &session, [&translations](const QString& stored) {
            translations.apply(chooseLanguage(stored.toStdString(), Translations::environment()));
        });
}

LanguageMenu::LanguageMenu(std::function<void(const std::string&)> onChoice)
    : choose(std::move(onChoice)) {}

void LanguageMenu::build(QMenu* gameMenu, QAction* before, const std::string& chosen) {
    if (languages != nullptr) {
        return;
    }
    languages = new QMenu(gameMenu);
    languages->setObjectName(QStringLiteral("mnuLanguage"));
    setSourceText(languages, "GameWindow", QT_TRANSLATE_NOOP("GameWindow", "L&anguage"));
    gameMenu->insertMenu(before, languages);
    auto* group = new QActionGroup(languages);
    const auto add = [&](const std::string& code, QAction* item) {
        item->setObjectName(QStringLiteral("mnuLanguage_") + (code.empty()
                                                                  ? QStringLiteral("system")
                                                                  : QString::fromStdString(code)));
        item->setCheckable(true);
        group->addAction(item);
        items.emplace_back(code, item);
        QObject::connect(item, &QAction::triggered, languages, [this, code] { choose(code); });
    };
    QAction* system = languages->addAction(QString());
    setSourceText(system, "GameWindow", QT_TRANSLATE_NOOP("GameWindow", "&System language"));
    add({}, system);
    languages->addSeparator();
    // Each language is named in its own words, in every language.
    add(std::string(EnglishCode), languages->addAction(QStringLiteral("English")));
    for (const ShippedLanguage& language : ShippedLanguages) {
        add(std::string(language.code),
            languages->addAction(QString::fromUtf8(
                language.nativeName.data(), static_cast<qsizetype>(language.nativeName.size()))));
    }
    check(chosen);
}

void LanguageMenu::check(const std::string& chosen) {
    for (const auto& [code, item] : items) {
        item->setChecked(code == chosen);
    }
    if (!items.empty() &&
        std::ranges::none_of(items, [&](const auto& i) { return i.first == chosen; })) {
        items.front().second->setChecked(true); // an unknown choice follows the desktop
    }
}

} // namespace orbolith
