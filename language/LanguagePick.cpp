#include "language/LanguagePick.h"

#include <algorithm>

namespace orbolith {

namespace {

bool isShipped(std::string_view code) {
    return std::ranges::any_of(ShippedLanguages,
                               [code](const ShippedLanguage& l) { return l.code == code; });
}

// "de_AT.UTF-8@euro" without its codeset and modifier: "de_AT".
std::string_view withoutCodeset(std::string_view name) {
    return name.substr(0, name.find_first_of(".@"));
}

} // namespace

std::string shippedLanguageOf(std::string_view localeName) {
    const std::string_view name = withoutCodeset(localeName);
    const std::string_view language = name.substr(0, name.find_first_of("_-"));
    if (language == EnglishCode) {
        return std::string(EnglishCode);
    }
    if (language == "pt") {
        // Brazilian Portuguese is the Portuguese shipped; it serves a plain "pt" too.
        const std::string_view region = name.size() > 3 ? name.substr(3) : std::string_view();
        return region.empty() || region == "BR" ? "pt_BR" : "";
    }
    return !language.empty() && language != "pt_BR" && isShipped(language) ? std::string(language)
                                                                           : std::string();
}

std::string languageOfLocale(const LocaleEnvironment& environment) {
    const std::string& locale = !environment.lcAll.empty()        ? environment.lcAll
                                : !environment.lcMessages.empty() ? environment.lcMessages
                                                                  : environment.lang;
    const std::string_view bare = withoutCodeset(locale);
    if (bare.empty() || bare == "C" || bare == "POSIX") {
        return {}; // gettext ignores LANGUAGE under the C locale
    }
    std::string_view list = environment.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string language = shippedLanguageOf(list.substr(0, colon));
        if (!language.empty()) {
            return language == EnglishCode ? std::string() : language;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    const std::string language = shippedLanguageOf(locale);
    return language == EnglishCode ? std::string() : language;
}

std::string chooseLanguage(std::string_view stored, const LocaleEnvironment& environment) {
    if (stored == EnglishCode) {
        return {};
    }
    if (isShipped(stored)) {
        return std::string(stored);
    }
    return languageOfLocale(environment);
}

} // namespace orbolith
