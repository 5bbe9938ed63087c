#include "app/CommandLine.h"

#include "rules/ReplayText.h"

#include <algorithm>
#include <array>
#include <cctype>

// The texts are marked for the translation tools here, without Qt; the program's entry translates
// them.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace orbolith {

namespace {

// Options of the window toolkit, which it reads itself: they start the game as usual. Each may
// be written with one dash or two.
constexpr std::array<std::string_view, 12> ToolkitOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowtitle",       "qwindowicon",   "session",
    "style",           "stylesheet",         "display",       "name"};
constexpr std::array<std::string_view, 5> ToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                          "dograb", "sync"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::ranges::find(names, name) != names.end();
}

// The option's name without its dashes, and its value when written as --name=value.
struct OptionWord {
    std::string_view name;
    // Tells "--style=", whose value is present but empty, from "--style", whose value is the next
    // word.
    bool hasInlineValue = false;
    std::string_view inlineValue;
};

// Expects a word of at least two characters that starts with a dash. The views in the result point
// into that word. Only the first '=' splits: "-stylesheet=a=b" gives the name "stylesheet" and the
// value "a=b". A bare "--" gives an empty name, which ends up refused as unknown.
OptionWord splitOption(std::string_view word) {
    word.remove_prefix(word.starts_with("--") ? 2 : 1);
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        return {word, false, {}};
    }
    return {word.substr(0, equals), true, word.substr(equals + 1)};
}

CommandLine refuse(const char* format, std::string_view subject) {
    std::string error = format;
    error.replace(error.find("%1"), 2, subject);
    return {
        CommandLine::Action::Refuse, std::move(error), format, std::string(subject), {}, {}, {}};
}

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "ORB", a version's digits and a dash, then nothing a replay's text cannot hold.
bool shapedLikeReplayText(std::string_view text) {
    const auto upper = [](char c) { return static_cast<char>(std::toupper(c)); };
    if (text.size() < 5 || upper(text[0]) != 'O' || upper(text[1]) != 'R' ||
        upper(text[2]) != 'B') {
        return false;
    }
    const std::size_t dash = text.find('-', 3);
    const std::string_view version = text.substr(3, dash - 3);
    if (dash == std::string_view::npos || version.empty() ||
        !std::ranges::all_of(version, [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return std::ranges::all_of(text.substr(dash), [](char c) {
        return c == '-' || isSpace(c) || std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

CommandLine readCommandLine(std::span<const char* const> arguments) {
    CommandLine play;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i] != nullptr ? arguments[i] : "";
        if (word == "--help" || word == "-h") {
            return {CommandLine::Action::ShowHelp, {}, nullptr, {}, {}, {}, {}};
        }
        if (word == "--version" || word == "-v") {
            return {CommandLine::Action::ShowVersion, {}, nullptr, {}, {}, {}, {}};
        }
        if (word == "--replay" || word.starts_with("--replay=")) {
            const bool valueInline = word.size() > std::string_view("--replay").size();
            if (!valueInline && i + 1 >= arguments.size()) {
                return refuse(
                    QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a replay's text or a file"),
                    "--replay");
            }
            if (play.replay) {
                return refuse(
                    QT_TRANSLATE_NOOP("CommandLine",
                                      "option '%1' is given twice: the game shows one replay"),
                    "--replay");
            }
            const std::string_view value =
                valueInline ? word.substr(word.find('=') + 1)
                            : std::string_view(arguments[++i] != nullptr ? arguments[i] : "");
            play.replay = classifyReplayArgument(value);
            continue;
        }
        if (word == "--daily") {
            play.daily = true;
            continue;
        }
        if (word.size() < 2 || word[0] != '-') {
            return refuse(QT_TRANSLATE_NOOP("CommandLine",
                                            "unexpected argument '%1': the game takes no files"),
                          word);
        }
        const OptionWord option = splitOption(word);
        if (isOneOf(option.name, ToolkitFlags) && !option.hasInlineValue) {
            continue;
        }
        if (isOneOf(option.name, ToolkitOptionsWithValue)) {
            if (!option.hasInlineValue && i + 1 >= arguments.size()) {
                return refuse(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value"), word);
            }
            const std::string_view value =
                option.hasInlineValue ? option.inlineValue : std::string_view(arguments[++i]);
            if (option.name == "platform") {
                play.platform = value;
            }
            continue;
        }
        return refuse(QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1'"), word);
    }
    return play;
}

ReplayArgument classifyReplayArgument(std::string_view value) {
    const std::string_view text = trimmed(value);
    if (readReplay(text).replay || shapedLikeReplayText(text)) {
        return {ReplayArgument::Kind::Text, std::string(text)};
    }
    return {ReplayArgument::Kind::File, std::string(value)};
}

std::string usageText() {
    return usageSource();
}

const char* usageSource() {
    return QT_TRANSLATE_NOOP(
        "CommandLine",
        "Usage: orbolith [OPTION]...\n"
        "The Orbolith puzzle game: place pieces of four balls so that they fill 3 x 3 squares.\n"
        "\n"
        "      --daily       play today's daily challenge: the same pieces for everyone\n"
        "      --replay R    start the game and watch a replay over it: R is its text\n"
        "                    (ORB1-...) or a file holding it (.orbolith-replay)\n"
        "  -h, --help        show this help and exit\n"
        "  -v, --version     show the version and exit\n"
        "\n"
        "The window toolkit's own options (-platform, -display, -style, -session and the\n"
        "like) are passed on to it. The game needs a desktop session: an X11 display\n"
        "(DISPLAY) or a Wayland one (WAYLAND_DISPLAY). See orbolith(6).\n");
}

} // namespace orbolith
