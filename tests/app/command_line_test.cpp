// What the game's command line asks for: help, the version, a refusal with its reason, or play
// with the window toolkit's own options passed on.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace orbolith::testing {
namespace {

CommandLine read(std::initializer_list<const char*> words) {
    const std::vector<const char*> arguments(words);
    return readCommandLine(arguments);
}

using Action = CommandLine::Action;

TEST(CommandLine, answersHelpVersionAndPlay) {
    const struct {
        std::initializer_list<const char*> words;
        Action action;
    } cases[] = {
        {{}, Action::Play},
        {{"--help"}, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"-v"}, Action::ShowVersion},
        // The first of help and version wins, wherever it stands.
        {{"--version", "--help"}, Action::ShowVersion},
        {{"-style", "fusion", "--help"}, Action::ShowHelp},
        // The toolkit's options, with one dash or two, the value apart or after "=".
        {{"-platform", "offscreen"}, Action::Play},
        {{"--platform=offscreen"}, Action::Play},
        {{"-session", "1234", "-reverse"}, Action::Play},
        {{"-display", ":1", "-nograb"}, Action::Play},
    };
    for (const auto& [words, action] : cases) {
        const CommandLine command = read(words);
        EXPECT_EQ(command.action, action) << (words.size() > 0 ? *words.begin() : "(none)");
        EXPECT_TRUE(command.error.empty());
        EXPECT_FALSE(command.daily);
    }
}

TEST(CommandLine, takesTheDailyChallengeBesideTheToolkitsOptions) {
    for (const auto& words : {std::initializer_list<const char*>{"--daily"},
                              {"-platform", "offscreen", "--daily"},
                              {"--daily", "-style", "fusion"}}) {
        const CommandLine command = read(words);
        EXPECT_EQ(command.action, Action::Play);
        EXPECT_TRUE(command.daily);
    }
    EXPECT_EQ(read({"--daily", "--help"}).action, Action::ShowHelp);
    EXPECT_EQ(read({"--daily=yes"}).action, Action::Refuse);
    EXPECT_EQ(read({"-daily"}).action, Action::Refuse) << "two dashes, as the usage shows it";
    EXPECT_NE(usageText().find("  --daily"), std::string::npos);
}

TEST(CommandLine, refusesWhatItDoesNotKnowAndSaysWhat) {
    const struct {
        std::initializer_list<const char*> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--helpme"}, "unknown option '--helpme'"},
        {{"-reverse=yes"}, "unknown option '-reverse=yes'"},
        {{"scores.txt"}, "unexpected argument 'scores.txt': the game takes no files"},
        {{"-"}, "unexpected argument '-': the game takes no files"},
        {{""}, "unexpected argument '': the game takes no files"},
        {{"-platform"}, "option '-platform' needs a value"},
        // A value that is taken is not read as an option, and what follows still counts.
        {{"-style", "--help2", "--what"}, "unknown option '--what'"},
    };
    for (const auto& [words, error] : cases) {
        const CommandLine command = read(words);
        EXPECT_EQ(command.action, Action::Refuse) << error;
        EXPECT_EQ(command.error, error);
    }
}

TEST(CommandLine, notesThePlatformAskedFor) {
    EXPECT_EQ(read({"-platform", "offscreen"}).platform, "offscreen");
    EXPECT_EQ(read({"--platform=wayland", "-reverse"}).platform, "wayland");
    EXPECT_EQ(read({"-style", "fusion"}).platform, "");
}

} // namespace
} // namespace orbolith::testing
