#pragma once

// The game's command line, read before the window toolkit starts, so that --help, --version and
// a mistyped option answer at once, with or without a desktop session.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orbolith {

// What --replay names: a replay's text, or the file that holds one.
struct ReplayArgument {
    enum class Kind { Text, File };
    Kind kind = Kind::Text;
    std::string value; // the text trimmed of white space, or the path as given
    friend bool operator==(const ReplayArgument&, const ReplayArgument&) = default;
};

// A --replay value: a text when it reads as a replay once trimmed, or when it is shaped like one
// (the "ORB" prefix, a version and a dash, then only letters, digits, dashes and white space), so
// that a damaged text is told why it is not a replay rather than as a missing file; a file path
// otherwise.
[[nodiscard]] ReplayArgument classifyReplayArgument(std::string_view value);

struct CommandLine {
    enum class Action {
        Play,        // start the game; the toolkit's own options are passed on to it
        ShowHelp,    // print the usage and exit 0
        ShowVersion, // print "orbolith <version>" and exit 0
        Refuse,      // print the error and the usage, exit 2
    };
    Action action = Action::Play;
    std::string error; // for Refuse: what was wrong, in English
    // The same as a text of the catalogues (context "CommandLine") with %1 for the argument.
    const char* errorFormat = nullptr;
    std::string errorSubject;
    std::string platform; // the toolkit's -platform value, if given
    bool daily = false;   // --daily: play today's daily challenge
    // For Play: --replay, the replay to watch over the game as it starts.
    std::optional<ReplayArgument> replay;
};

// Reads the arguments after the program's name.
[[nodiscard]] CommandLine readCommandLine(std::span<const char* const> arguments);

// The short usage that --help prints, in English; the catalogues' source text (context
// "CommandLine").
[[nodiscard]] std::string usageText();
[[nodiscard]] const char* usageSource();

// Exit statuses of the command line.
inline constexpr int ExitUsageError = 2;

} // namespace orbolith
