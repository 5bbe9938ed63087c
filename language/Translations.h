#pragma once

// The catalogues the game speaks from: its own (orbolith_<code>.qm) and the toolkit's
// (qtbase_<code>.qm, for the standard buttons and dialogs), installed into the application. In
// English nothing is loaded. Installing or removing them sends every window a LanguageChange,
// which the windows answer by setting their texts anew; apply() delivers those events before it
// returns, so the new language shows at once.

#include "language/LanguagePick.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>

namespace orbolith {

class Translations {
public:
    // The folders searched for the game's catalogues, first match first: `translations` beside
    // the program (the build tree), then the installed share/orbolith/translations.
    [[nodiscard]] static QStringList standardFolders();
    // Without folders, the standard ones, looked up when a language is first applied.
    explicit Translations(QStringList folders = {});
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Speaks `code` ("de", "pt_BR", the tests' "pseudo"; "" for English). False, and English,
    // when the game's catalogue for it cannot be found.
    bool apply(const std::string& code);
    [[nodiscard]] const std::string& language() const { return current; }

    // The language the application speaks now ("" for English), whichever object installed it.
    [[nodiscard]] static std::string spoken();
    // Counts up at every change of language, for texts cached in one language.
    [[nodiscard]] static int generation();

    // The environment's locale variables as gettext reads them.
    [[nodiscard]] static LocaleEnvironment environment();

private:
    void removeInstalled();

    QStringList folders;
    std::unique_ptr<QTranslator> game;
    std::unique_ptr<QTranslator> toolkit;
    std::string current;
};

// One text of the game's catalogue for `code` without an application object, for the command
// line's answers before the toolkit starts: the source text itself in English or when the
// catalogue cannot be found.
class CommandLineTranslator {
public:
    explicit CommandLineTranslator(const std::string& code);
    [[nodiscard]] std::string translate(const char* context, const char* source) const;

private:
    QTranslator translator;
    bool loaded = false;
};

} // namespace orbolith
