// What the game's command line asks for: help, the version, a refusal with its reason, or play
// with the window toolkit's own options passed on.

#include "app/CommandLine.h"
#include "rules/Random.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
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

// The text of a game of three moves, which a --replay value may be.
std::string replayText() {
    Replay replay;
    replay.seed = 7;
    Random random(replay.seed);
    GameState game;
    game.startGame(random);
    for (int i = 0; i < 3; ++i) {
        const auto move = firstFittingMove(game);
        replay.moves.push_back(*move);
        EXPECT_TRUE(playTurn(game, random, *move).placed);
    }
    replay.result = resultOf(game);
    return writeReplay(replay);
}

TEST(CommandLine, tellsAReplaysTextFromTheFileThatHoldsOne) {
    using Kind = ReplayArgument::Kind;
    const std::string text = replayText();
    std::string damaged = text;
    damaged[8] = damaged[8] == 'A' ? 'B' : 'A';
    const std::string broken = text.substr(0, 12) + "\n  " + text.substr(12);
    const struct {
        std::vector<std::string> words;
        ReplayArgument replay;
    } cases[] = {
        {{"--replay", text}, {Kind::Text, text}},
        {{"--replay", "  " + text + "\n"}, {Kind::Text, text}},
        {{"--replay=" + text}, {Kind::Text, text}},
        // Broken by a mail program, in any case: still the text.
        {{"--replay", broken}, {Kind::Text, broken}},
        // A damaged text is still a text, so that what is wrong with it is told.
        {{"--replay", damaged}, {Kind::Text, damaged}},
        {{"--replay", "orb1-zz"}, {Kind::Text, "orb1-zz"}},
        // Anything else names a file, as given.
        {{"--replay", "game.orbolith-replay"}, {Kind::File, "game.orbolith-replay"}},
        {{"--replay", "ORB1-game.orbolith-replay"}, {Kind::File, "ORB1-game.orbolith-replay"}},
        {{"--replay=/tmp/my games/a"}, {Kind::File, "/tmp/my games/a"}},
        {{"--replay", " spaced "}, {Kind::File, " spaced "}},
        {{"-platform", "offscreen", "--replay", "--help-file"}, {Kind::File, "--help-file"}},
    };
    for (const auto& [words, replay] : cases) {
        SCOPED_TRACE(words.back());
        std::vector<const char*> arguments;
        for (const std::string& word : words) {
            arguments.push_back(word.c_str());
        }
        const CommandLine command = readCommandLine(arguments);
        ASSERT_EQ(command.action, Action::Play) << command.error;
        ASSERT_TRUE(command.replay.has_value());
        EXPECT_EQ(*command.replay, replay);
    }
    EXPECT_FALSE(read({"-style", "fusion"}).replay.has_value());
}

TEST(CommandLine, refusesAReplayWithoutItsValueOrTwo) {
    EXPECT_EQ(read({"--replay"}).error, "option '--replay' needs a replay's text or a file");
    EXPECT_EQ(read({"--replay", "a", "--replay", "b"}).error,
              "option '--replay' is given twice: the game shows one replay");
    EXPECT_EQ(read({"-replay", "a"}).error, "unknown option '-replay'");
    EXPECT_EQ(read({"--replay", "a", "b"}).error,
              "unexpected argument 'b': the game takes no files");
    EXPECT_NE(usageText().find("--replay"), std::string::npos);
}

} // namespace
} // namespace orbolith::testing
