// Which language the game speaks: the stored choice, else the desktop's locale read as gettext
// reads it.

#include "language/LanguagePick.h"

#include <gtest/gtest.h>

namespace orbolith {
namespace {

struct LocaleCase {
    const char* what;
    LocaleEnvironment environment;
    const char* expected; // "" is English
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, followsTheDesktop) {
    EXPECT_EQ(languageOfLocale(GetParam().environment), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguage,
    ::testing::Values(
        LocaleCase{"nothing set", {}, ""},
        LocaleCase{"LANG alone", {"", "", "", "de_DE.UTF-8"}, "de"},
        LocaleCase{"a region the catalogue does not name", {"", "", "", "de_AT.UTF-8@euro"}, "de"},
        LocaleCase{"LC_MESSAGES over LANG", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        LocaleCase{"LC_ALL over both", {"", "pl_PL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, "pl"},
        LocaleCase{"LANGUAGE first", {"es:de", "", "", "de_DE.UTF-8"}, "es"},
        LocaleCase{
            "LANGUAGE skips what is not shipped", {"nl:sv:pt_BR", "", "", "de_DE.UTF-8"}, "pt_BR"},
        LocaleCase{"English first in LANGUAGE", {"en_GB:de", "", "", "de_DE.UTF-8"}, ""},
        LocaleCase{"LANGUAGE of nothing shipped falls back to the locale",
                   {"nl", "", "", "es_MX.UTF-8"},
                   "es"},
        LocaleCase{"the C locale ignores LANGUAGE", {"de", "C", "", "de_DE.UTF-8"}, ""},
        LocaleCase{"POSIX likewise", {"de", "", "", "POSIX"}, ""},
        LocaleCase{"C.UTF-8 likewise", {"fr", "C.UTF-8", "", ""}, ""},
        LocaleCase{"an unknown language", {"", "", "", "ja_JP.UTF-8"}, ""},
        LocaleCase{"Brazilian Portuguese", {"", "", "", "pt_BR.UTF-8"}, "pt_BR"},
        LocaleCase{"plain Portuguese", {"pt", "", "", "en_US.UTF-8"}, "pt_BR"},
        LocaleCase{"Portugal's Portuguese is not shipped", {"", "", "", "pt_PT.UTF-8"}, ""},
        LocaleCase{"a language tag with a dash", {"", "", "", "fr-CA"}, "fr"}));

TEST(LanguageChoice, aStoredChoiceWinsAndAnythingElseFollowsTheDesktop) {
    const LocaleEnvironment german{"", "", "", "de_DE.UTF-8"};
    EXPECT_EQ(chooseLanguage("", german), "de") << "no choice: the desktop's";
    EXPECT_EQ(chooseLanguage("fr", german), "fr");
    EXPECT_EQ(chooseLanguage("pt_BR", german), "pt_BR");
    EXPECT_EQ(chooseLanguage("en", german), "") << "English chosen on a German desktop";
    EXPECT_EQ(chooseLanguage("xx", german), "de") << "a damaged choice follows the desktop";
    EXPECT_EQ(chooseLanguage("pseudo", german), "de") << "the tests' language is not offered";
}

} // namespace
} // namespace orbolith
