// Runs the built orbolith-verify as a player's code would reach it: arguments or piped lines.

#include "scores/ValidationCode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orbolith {
namespace {

// What one run left behind. The status is -1 when no normal exit was seen, which cannot be
// mistaken for the 0, 1 and 2 the tests expect.
struct VerifierRun {
    int exitStatus = -1;
    std::vector<std::string> lines; // standard output
    std::string errors;             // standard error
};

// A missing file reads as an empty string, so a run that wrote nothing shows up as a failed
// comparison in the test.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline ends a line and does not start another: "a\n" gives one line, "a\n\nb" gives three,
// and an empty text gives none. Carriage returns are kept.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the verifier with `args` (placed in single quotes, so no quote in them) and `input` on
// standard input.
VerifierRun runVerifier(const std::vector<std::string>& args, const std::string& input) {
    const std::string base = testing::TempDir() + "orbolith_verify_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(base + ".in", std::ios::binary) << input;
    std::string command = "'" ORBOLITH_VERIFY_PATH "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    command += " <'" + base + ".in' >'" + base + ".out' 2>'" + base + ".err'";
    const int status = std::system(command.c_str());
    VerifierRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = splitLines(readWhole(base + ".out"));
    run.errors = readWhole(base + ".err");
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(VerifyCommand, ChecksArgumentsAndFailsIfAnyIsForged) {
    // Seeded before the code is made, so that whatever is drawn from std::rand repeats from run to
    // run.
    std::srand(5);
    const std::string good = makeValidationCode(1234, 3, 7, 2.06f);
    // The first seven characters are the score. Changing 0001234 to 0009999 keeps every character
    // valid in its place, so the check letters are what must expose it.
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
    std::srand(6);
    // The lowest and the highest score that seven digits can hold.
    const std::string first = makeValidationCode(0, 1, 10, 2.06f);
    const std::string second = makeValidationCode(9'999'999, 12, 25, 2.06f);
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
    std::srand(7);
    const std::string good = makeValidationCode(57, 2, 14, 2.06f);
    std::string lowered = good;
    lowered[30] = static_cast<char>(lowered[30] - 'A' + 'a');
    const std::string input = good + "\r\n" + "\n" + "short\n" + lowered + "\n" + "\xC3\xA4" +
                              good.substr(1) + "\n" + good + "\n";
    const VerifierRun run = runVerifier({}, input);
    EXPECT_EQ(run.exitStatus, 1);
    ASSERT_EQ(run.lines.size(), 6u) << run.errors;
    EXPECT_TRUE(contains(run.lines[0], "code 1: REJECTED: ends in a carriage return"));
    EXPECT_TRUE(contains(run.lines[1], "code 2: REJECTED: empty line"));
    EXPECT_TRUE(contains(run.lines[2], "code 3: REJECTED: 5 characters"));
    EXPECT_TRUE(contains(run.lines[3], "code 4: REJECTED: position 31: expected a letter A-Z"));
    EXPECT_TRUE(contains(run.lines[4], "code 5: REJECTED: position 1: non-ASCII byte 0xC3"));
    EXPECT_EQ(run.lines[5], "code 6: made by the game: score 57, level 2, pieces left 14, "
                            "version 2.06");
}

// Empty input is status 2, apart from the 1 of a rejected code. A single newline would already be
// a code to judge, an empty one.
TEST(VerifyCommand, ComplainsWhenGivenNothingToCheck) {
    const VerifierRun run = runVerifier({}, "");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_TRUE(contains(run.errors, "no codes to check")) << run.errors;
}

} // namespace
} // namespace orbolith
