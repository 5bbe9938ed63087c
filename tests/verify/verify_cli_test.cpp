// Runs the built orbolith-verify as a player's code would reach it: arguments or piped lines.

#include "validation/ValidationCode.h"

#include "verifier_run.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orbolith {
namespace {

TEST(VerifyCommand, ChecksArgumentsAndFailsIfAnyIsForged) {
    Random fillers(5);
    const std::string good = makeValidationCode(1234, 3, 7, 2.06f, fillers);
    const std::string forged = "0009999" + good.substr(7);
    const VerifierRun run = runVerifier({good, forged}, "");
    EXPECT_EQ(run.exitStatus, 1);
    ASSERT_EQ(run.lines.size(), 2u) << run.errors;
    EXPECT_EQ(run.lines[0],
              "code 1: made by the game: score 1234, level 3, pieces left 7, version 2.06");
    EXPECT_TRUE(contains(run.lines[1], "code 2: REJECTED: position ")) << run.lines[1];
    EXPECT_TRUE(contains(run.lines[1], "check letter does not match")) << run.lines[1];
}

TEST(VerifyCommand, SucceedsWhenEveryCodeOnStandardInputIsGood) {
    Random fillers(6);
    const std::string first = makeValidationCode(0, 1, 10, 2.06f, fillers);
    const std::string second = makeValidationCode(9'999'999, 12, 25, 2.06f, fillers);
    const VerifierRun run =
        runVerifier({}, first + "\n" + second); // no newline after the last line
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "code 1: made by the game: score 0, level 1, pieces left 10, "
                             "version 2.06",
                             "code 2: made by the game: score 9999999, level 12, pieces left 25, "
                             "version 2.06"}));
}

TEST(VerifyCommand, GivesEveryBadLineOneLineOfReason) {
    Random fillers(7);
    const std::string good = makeValidationCode(57, 2, 14, 2.06f, fillers);
    std::string lowered = good;
    lowered[30] = static_cast<char>(lowered[30] - 'A' + 'a');
    const std::string input = good + "\rX\r\n" + "\n" + "short\n" + lowered + "\n" + "\xC3\xA4" +
                              good.substr(1) + "\n" + good + "\n";
    const VerifierRun run = runVerifier({}, input);
    EXPECT_EQ(run.exitStatus, 1);
    ASSERT_EQ(run.lines.size(), 6u) << run.errors;
    EXPECT_TRUE(contains(run.lines[0], "code 1: REJECTED: position 125: control character 0x0D"))
        << run.lines[0];
    EXPECT_TRUE(contains(run.lines[1], "code 2: REJECTED: empty line"));
    EXPECT_TRUE(contains(run.lines[2], "code 3: REJECTED: 5 characters"));
    EXPECT_TRUE(contains(run.lines[3], "code 4: REJECTED: position 31: expected a letter A-Z"));
    EXPECT_TRUE(contains(run.lines[4], "code 5: REJECTED: position 1: non-ASCII byte 0xC3"));
    EXPECT_EQ(run.lines[5], "code 6: made by the game: score 57, level 2, pieces left 14, "
                            "version 2.06");
}

TEST(VerifyCommand, ComplainsWhenGivenNothingToCheck) {
    const VerifierRun run = runVerifier({}, "");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_TRUE(contains(run.errors, "no codes or replays to check")) << run.errors;
}

TEST(VerifyCommand, ReadsCodesWithoutTheSpacesTabsAndLineEndsAroundThem) {
    Random fillers(8);
    const std::string good = makeValidationCode(4321, 5, 3, 2.06f, fillers);
    const std::string verdict =
        "made by the game: score 4321, level 5, pieces left 3, version 2.06";
    // As pasted from a mail, a Windows text file, or a spreadsheet's cell.
    const VerifierRun piped =
        runVerifier({}, good + "\r\n" + "  " + good + " \t\r\n" + "\t" + good + "\r");
    EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
    EXPECT_EQ(piped.lines, (std::vector<std::string>{"code 1: " + verdict, "code 2: " + verdict,
                                                     "code 3: " + verdict}));

    const VerifierRun given = runVerifier({" " + good + "\r", "\t" + good}, "");
    EXPECT_EQ(given.exitStatus, 0) << given.errors;
    EXPECT_EQ(given.lines, (std::vector<std::string>{"code 1: " + verdict, "code 2: " + verdict}));

    // Blanks inside a code are still wrong, and a line of blanks is an empty line.
    const VerifierRun inside =
        runVerifier({}, good.substr(0, 60) + " " + good.substr(60) + "\n \t\r\n");
    EXPECT_EQ(inside.exitStatus, 1);
    ASSERT_EQ(inside.lines.size(), 2u) << inside.errors;
    EXPECT_TRUE(contains(inside.lines[0], "code 1: REJECTED: ")) << inside.lines[0];
    EXPECT_EQ(inside.lines[1], "code 2: REJECTED: empty line, no code");
}

TEST(VerifyCommand, JudgesALineTooLongToKeepByItsLength) {
    const std::string longLine(1'000'000, 'A');
    const VerifierRun run = runVerifier({}, longLine + "\n" + longLine + "\x01");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"code 1: REJECTED: 1000000 characters; a code has 124",
                                        "code 2: REJECTED: 1000001 characters; a code has 124"}))
        << run.errors;
    const VerifierRun early = runVerifier({}, "A\x01" + longLine);
    EXPECT_EQ(early.lines,
              (std::vector<std::string>{"code 1: REJECTED: position 2: control character 0x01"}));
}

struct OptionCase {
    std::vector<std::string> args;
    int exitStatus;
    std::string output; // the first line of standard output, or nothing
    std::string error;  // a part of standard error, or nothing
};

TEST(VerifyCommand, TakesHelpVersionAndTheEndOfOptions) {
    Random fillers(9);
    const std::string good = makeValidationCode(100, 1, 2, 2.06f, fillers);
    const std::string verdict =
        "code 1: made by the game: score 100, level 1, pieces left 2, version 2.06";
    const std::vector<OptionCase> cases = {
        {{"--help"}, 0, "usage: orbolith-verify [--replay FILE]... [--] [CODE | REPLAY...]", ""},
        {{"-h"}, 0, "usage: orbolith-verify [--replay FILE]... [--] [CODE | REPLAY...]", ""},
        {{good, "--help"},
         0,
         "usage: orbolith-verify [--replay FILE]... [--] [CODE | REPLAY...]",
         ""},
        {{"--version"}, 0, "orbolith-verify 2.06", ""},
        {{"-v"}, 0, "orbolith-verify 2.06", ""},
        {{good, "-v"}, 0, "orbolith-verify 2.06", ""},
        {{"--verbose"}, 2, "", "orbolith-verify: unknown option '--verbose'\nusage:"},
        {{"-x", good}, 2, "", "orbolith-verify: unknown option '-x'\nusage:"},
        {{"--", "--version"}, 1, "code 1: REJECTED: 9 characters; a code has 124", ""},
        {{"--", "-v"}, 1, "code 1: REJECTED: 2 characters; a code has 124", ""},
        {{"--", "-" + good.substr(1)},
         1,
         "code 1: REJECTED: position 1: expected a digit, found '-'",
         ""},
        {{"--", good}, 0, verdict, ""},
    };
    for (const OptionCase& option : cases) {
        std::string shown;
        for (const std::string& arg : option.args) {
            shown += arg + " ";
        }
        SCOPED_TRACE(shown);
        const VerifierRun run = runVerifier(option.args, good + "\n");
        EXPECT_EQ(run.exitStatus, option.exitStatus) << run.errors;
        if (option.output.empty()) {
            EXPECT_TRUE(run.lines.empty());
        } else {
            ASSERT_FALSE(run.lines.empty()) << run.errors;
            EXPECT_EQ(run.lines[0], option.output);
        }
        if (option.error.empty()) {
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_TRUE(contains(run.errors, option.error)) << run.errors;
        }
    }
    // With only "--", the codes come from standard input.
    const VerifierRun piped = runVerifier({"--"}, good + "\n");
    EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
    EXPECT_EQ(piped.lines, std::vector<std::string>{verdict});
}

// Output that cannot be written ends the program with status 2 and says why, whatever it was
// writing; without the check, the verdicts would be lost and the status say all was well.
TEST(VerifyCommand, EndsWithStatusTwoWhenItsOutputCannotBeWritten) {
    Random fillers(10);
    const std::string good = makeValidationCode(100, 1, 2, 2.06f, fillers);
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{}, good + "\n"},               // a verdict on a piped line
        {{}, std::string(40'000, '\n')}, // more verdicts than fit in one write
        {{good}, ""},                    // a verdict on an argument
        {{"--version"}, ""},
        {{"--help"}, ""},
    };
    for (const auto& [args, input] : runs) {
        SCOPED_TRACE(args.empty() ? "piped " + std::to_string(input.size()) + " bytes" : args[0]);
        const VerifierRun run = runVerifier(args, input, "/dev/full");
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(contains(run.errors, "orbolith-verify: cannot write the verdicts: No space"))
            << run.errors;
    }
}

TEST(VerifyCommand, EndsWithStatusTwoWhenItsInputCannotBeRead) {
    const std::string command = quoted(ORBOLITH_VERIFY_PATH) + " <" + quoted(testing::TempDir()) +
                                " 2>" + quoted(testing::TempDir() + "verify_read.err");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_TRUE(contains(readWhole(testing::TempDir() + "verify_read.err"),
                         "orbolith-verify: cannot read the codes: Is a directory"));
}

// A pipeline that never ends: the verifier must answer the first line at once, and stop with a
// word and status 2 once its reader has gone.
TEST(VerifyCommand, AnswersEndlessInputLineByLineAndStopsWhenTheReaderGoes) {
    Random fillers(11);
    const std::string good = makeValidationCode(77, 2, 9, 2.06f, fillers);
    const std::string base = testing::TempDir() + "orbolith_verify_endless";
    const std::string command =
        "bash -c " +
        quoted("timeout 60 yes " + good + " | timeout 60 " + ORBOLITH_VERIFY_PATH + " 2>" + base +
               ".err | head -1 >" + base + ".out; echo ${PIPESTATUS[1]} >" + base + ".status");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readWhole(base + ".out"),
              "code 1: made by the game: score 77, level 2, pieces left 9, version 2.06\n");
    EXPECT_EQ(readWhole(base + ".status"), "2\n") << "124 would be the timeout";
    EXPECT_TRUE(contains(readWhole(base + ".err"),
                         "orbolith-verify: cannot write the verdicts: Broken pipe"))
        << readWhole(base + ".err");
}

// The verifier as a person at a terminal meets it: each line is answered while the input is still
// open, before the next line is typed.
TEST(VerifyCommand, AnswersEachLineBeforeTheNextIsGiven) {
    Random fillers(12);
    int toVerifier[2];
    int fromVerifier[2];
    ASSERT_EQ(pipe(toVerifier), 0);
    ASSERT_EQ(pipe(fromVerifier), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toVerifier[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromVerifier[1], STDOUT_FILENO);
    for (const int fd : {toVerifier[0], toVerifier[1], fromVerifier[0], fromVerifier[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    char path[] = ORBOLITH_VERIFY_PATH;
    char* const argv[] = {path, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toVerifier[0]);
    close(fromVerifier[1]);

    // The next line of output, or what came before nothing more arrived for ten seconds.
    std::string received;
    const auto nextLine = [&] {
        while (received.find('\n') == std::string::npos) {
            pollfd ready{fromVerifier[0], POLLIN, 0};
            char buffer[256];
            const ssize_t count =
                poll(&ready, 1, 10'000) == 1 ? read(fromVerifier[0], buffer, sizeof buffer) : 0;
            if (count <= 0) {
                return std::exchange(received, {});
            }
            received.append(buffer, static_cast<std::size_t>(count));
        }
        const std::size_t end = received.find('\n');
        std::string line = received.substr(0, end);
        received.erase(0, end + 1);
        return line;
    };
    const std::vector<std::pair<std::string, std::string>> exchanges = {
        {makeValidationCode(10, 1, 5, 2.06f, fillers),
         "code 1: made by the game: score 10, level 1, pieces left 5, version 2.06"},
        {"typo", "code 2: REJECTED: 4 characters; a code has 124"},
        {makeValidationCode(20, 2, 6, 2.06f, fillers),
         "code 3: made by the game: score 20, level 2, pieces left 6, version 2.06"},
        {"ORB1-040G000000000001HR1042GM18C308RM68J3T18P00C0M6HV1GE1E7HZ6D2AWW0",
         "replay 4: plays by the rules to score 270, level 2, pieces left 10, game over; 20 "
         "moves, seed 0x0000000000000001"},
        {"ORB1-040G000000000001", "replay 5: REJECTED: it is cut short or has characters too many"},
    };
    for (const auto& [code, verdict] : exchanges) {
        const std::string line = code + "\n";
        ASSERT_EQ(write(toVerifier[1], line.data(), line.size()),
                  static_cast<ssize_t>(line.size()));
        EXPECT_EQ(nextLine(), verdict);
    }
    close(toVerifier[1]);
    EXPECT_EQ(nextLine(), "") << "nothing after the last verdict";
    close(fromVerifier[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

} // namespace
} // namespace orbolith
