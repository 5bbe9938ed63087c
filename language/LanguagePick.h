#pragma once

// Which of the shipped languages the game speaks: the player's choice, or the one the desktop's
// locale asks for. Standard library only.
//
// The locale is read as gettext reads it: LC_ALL, else LC_MESSAGES, else LANG names the locale;
// unless that is "C" or "POSIX", the list in LANGUAGE (colon-separated, first choice first) comes
// before it. The first entry that names a shipped language wins; an English entry, or none that
// is shipped, means English, the game's own texts.

#include <array>
#include <string>
#include <string_view>

namespace orbolith {

struct ShippedLanguage {
    std::string_view code;       // the catalogue's suffix: orbolith_<code>.qm
    std::string_view nativeName; // the name in the language itself, for the Language menu
};

inline constexpr std::array<ShippedLanguage, 5> ShippedLanguages{{
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"pl", "Polski"},
    {"pt_BR", "Português (Brasil)"},
}};

// The stored choice for English, which loads no catalogue; an empty choice follows the desktop.
inline constexpr std::string_view EnglishCode = "en";

struct LocaleEnvironment {
    std::string language;   // LANGUAGE
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

// The shipped language a locale name such as "de_AT.UTF-8@euro", "pt_BR" or "pl" stands for,
// "en" for English, or "" when none is shipped.
[[nodiscard]] std::string shippedLanguageOf(std::string_view localeName);

// The language the desktop's locale asks for: a shipped code, or "" for English.
[[nodiscard]] std::string languageOfLocale(const LocaleEnvironment& environment);

// The language to speak: the stored choice when it is a shipped code, English for "en", the
// locale's otherwise (an empty, unknown or damaged choice follows the desktop). "" is English.
[[nodiscard]] std::string chooseLanguage(std::string_view stored,
                                         const LocaleEnvironment& environment);

} // namespace orbolith
