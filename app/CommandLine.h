#pragma once

// The game's command line, read before the window toolkit starts, so that --help, --version and
// a mistyped option answer at once, with or without a desktop session.

#include <span>
#include <string>
#include <string_view>

namespace orbolith {

struct CommandLine {
    enum class Action {
        Play,        // start the game; the toolkit's own options are passed on to it
        ShowHelp,    // print the usage and exit 0
        ShowVersion, // print "orbolith <version>" and exit 0
        Refuse,      // print the error and the usage, exit 2
    };
    Action action = Action::Play;
    std::string error;    // for Refuse: what was wrong
    std::string platform; // the toolkit's -platform value, if given
    bool daily = false;   // --daily: play today's daily challenge
};

// Reads the arguments after the program's name.
[[nodiscard]] CommandLine readCommandLine(std::span<const char* const> arguments);

// The short usage that --help prints.
[[nodiscard]] std::string usageText();

// Exit statuses of the command line.
inline constexpr int ExitUsageError = 2;

} // namespace orbolith
