#pragma once

// Runs the built orbolith-verify (ORBOLITH_VERIFY_PATH) with arguments and standard input, and
// collects what it wrote and its exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orbolith {

struct VerifierRun {
    int exitStatus = -1;
    std::vector<std::string> lines; // standard output
    std::string errors;             // standard error
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::string quoted(const std::string& text) {
    return "'" + text + "'"; // no quote in any text the tests give
}

// Runs the verifier with `args` and `input` on standard input; its standard output goes to
// `output` when one is named (a device such as /dev/full), else it is collected.
inline VerifierRun runVerifier(const std::vector<std::string>& args, const std::string& input,
                               const std::string& output = {}) {
    const std::string base = ::testing::TempDir() + "orbolith_verify_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(base + ".in", std::ios::binary) << input;
    std::ofstream(base + ".out", std::ios::trunc);
    std::string command = quoted(ORBOLITH_VERIFY_PATH);
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    command += " <" + quoted(base + ".in") + " >" +
               quoted(output.empty() ? base + ".out" : output) + " 2>" + quoted(base + ".err");
    const int status = std::system(command.c_str());
    VerifierRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = splitLines(readWhole(base + ".out"));
    run.errors = readWhole(base + ".err");
    return run;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace orbolith
