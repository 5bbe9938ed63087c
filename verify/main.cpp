// orbolith-verify: tells validation codes made by the game from forged or mistyped ones.
//
//   orbolith-verify [--] CODE...   checks each argument
//   orbolith-verify < codes.txt    checks each line of standard input, answering each line
//                                  before reading on, in the same small memory however long
//                                  the input
//
// One line of output per code; spaces, tabs and carriage returns around a code are no part of
// it. The exit status is 0 if every code was made by the game, 1 if any was not, 2 if there was
// nothing to check, an option was wrong, or the input could not be read or the verdicts written.

#include "verify/CodeReport.h"
#include "version/Version.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "orbolith-verify";

constexpr std::string_view Usage =
    "usage: orbolith-verify [--] [CODE...]\n"
    "Checks Orbolith validation codes given as arguments, or one per line on standard input.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the program's version and exit\n"
    "      --         take every later argument as a code\n"
    "\n"
    "Exit status: 0 if every code was made by the game, 1 if any was not, 2 if there was\n"
    "nothing to check, an option was wrong, or the verdicts could not be written.\n";

// How many bytes of verdicts wait before they are written out.
constexpr std::size_t OutputBatchBytes = 64 * 1024;

// Buffered writes to a file descriptor that remember the first failure.
class Output {
public:
    explicit Output(int fd) : descriptor(fd) {}

    void write(std::string_view text) {
        if (failure != 0) {
            return;
        }
        pending += text;
        if (pending.size() >= OutputBatchBytes) {
            flush();
        }
    }

    // Writes out everything pending; false once any write has failed.
    bool flush() {
        std::size_t done = 0;
        while (failure == 0 && done < pending.size()) {
            const ssize_t written =
                ::write(descriptor, pending.data() + done, pending.size() - done);
            if (written >= 0) {
                done += static_cast<std::size_t>(written);
            } else if (errno != EINTR) {
                failure = errno;
            }
        }
        pending.clear();
        return failure == 0;
    }

    [[nodiscard]] bool failed() const { return failure != 0; }
    [[nodiscard]] int error() const { return failure; }

private:
    int descriptor;
    std::string pending;
    int failure = 0;
};

// Says what went wrong on standard error, with the usage if asked; the exit status for it.
int complain(std::string_view message, bool withUsage = false) {
    Output errors(STDERR_FILENO);
    errors.write(std::string(ProgramName) + ": " + std::string(message) + '\n');
    if (withUsage) {
        errors.write(Usage);
    }
    errors.flush();
    return 2;
}

// Ends the run after everything was said on `out`: 2 if the saying failed.
int finish(Output& out, int status) {
    if (!out.flush()) {
        return complain(std::string("cannot write the verdicts: ") + std::strerror(out.error()));
    }
    return status;
}

struct Tally {
    std::size_t codes = 0;
    bool allAccepted = true;

    void add(bool accepted) {
        ++codes;
        allAccepted = allAccepted && accepted;
    }
};

// Checks each line of standard input. Every verdict is written out before the program waits
// for more input, so a reader at the other end of a pipe has its answers line by line.
int checkStandardInput(Output& out) {
    orbolith::CodeLineSplitter splitter;
    Tally tally;
    const auto onLine = [&](const orbolith::CodeLine& line) {
        bool accepted = false;
        out.write(orbolith::reportCode(tally.codes + 1, line, accepted));
        tally.add(accepted);
        return !out.failed();
    };
    std::array<char, 64 * 1024> buffer{};
    while (out.flush()) {
        const ssize_t count = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int readError = errno;
            out.flush();
            return complain(std::string("cannot read the codes: ") + std::strerror(readError));
        }
        if (count == 0) {
            splitter.finish(onLine);
            break;
        }
        if (!splitter.feed({buffer.data(), static_cast<std::size_t>(count)}, onLine)) {
            break;
        }
    }
    if (out.failed() || tally.codes > 0) {
        return finish(out, tally.allAccepted ? 0 : 1);
    }
    return complain("no codes to check", true);
}

int checkArguments(Output& out, const std::vector<std::string_view>& codes) {
    Tally tally;
    for (const std::string_view code : codes) {
        bool accepted = false;
        out.write(orbolith::reportCode(tally.codes + 1, code, accepted));
        tally.add(accepted);
    }
    return finish(out, tally.allAccepted ? 0 : 1);
}

} // namespace

int main(int argc, char** argv) {
    // A reader that went away is a write error to report, not a signal that ends the program
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    Output out(STDOUT_FILENO);

    std::vector<std::string_view> codes;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            codes.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            out.write(Usage);
            return finish(out, 0);
        } else if (argument == "--version" || argument == "-v") {
            out.write(std::string(ProgramName) + " " + orbolith::VersionText + "\n");
            return finish(out, 0);
        } else {
            return complain("unknown option '" + std::string(argument) + "'", true);
        }
    }
    return codes.empty() ? checkStandardInput(out) : checkArguments(out, codes);
}
