// orbolith-verify: tells validation codes made by the game from forged or mistyped ones, and
// plays replays again by the rules to the result they reach.
//
//   orbolith-verify [--] ITEM...      checks each argument: a replay when it begins with "ORB"
//                                     (any letter case), a code otherwise
//   orbolith-verify --replay FILE     checks the replay a file holds (may be given again, and
//                                     mixed with other arguments)
//   orbolith-verify < items.txt       checks each line of standard input, answering each line
//                                     before reading on, in the same small memory however long
//                                     the input
//
// One line of output per code or replay, numbered by its place among the arguments or lines;
// spaces, tabs and carriage returns around it are no part of it. The exit status is 0 if every
// code was made by the game and every replay plays to its result, 1 if any was not or did not, 2
// if there was nothing to check, an option was wrong, or the input (standard input or a replay's
// file) could not be read or the verdicts written.

#include "rules/ReplayText.h"
#include "verify/CodeReport.h"
#include "verify/ReplayReport.h"
#include "version/Version.h"

#include <fcntl.h>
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
    "usage: orbolith-verify [--replay FILE]... [--] [CODE | REPLAY...]\n"
    "Checks Orbolith validation codes and replays given as arguments, or one per line on\n"
    "standard input. A replay (it begins with \"ORB\") is played again by the rules: the\n"
    "result its moves reach is printed, or why it is refused, naming the move.\n"
    "\n"
    "  -r, --replay FILE  check the replay in FILE (a .orbolith-replay file)\n"
    "  -h, --help         show this help and exit\n"
    "  -v, --version      show the program's version and exit\n"
    "      --             take every later argument as a code or replay\n"
    "\n"
    "Exit status: 0 if every code was made by the game and every replay plays to the result\n"
    "it claims, 1 if any did not, 2 if there was nothing to check, an option was wrong, or\n"
    "the input could not be read or the verdicts written.\n";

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
    std::size_t codes = 0; // codes and replays
    bool allAccepted = true;
    bool inputFailed = false; // a replay's file could not be read

    void add(bool accepted) {
        ++codes;
        allAccepted = allAccepted && accepted;
    }

    [[nodiscard]] int status() const { return inputFailed ? 2 : allAccepted ? 0 : 1; }
};

// Checks each line of standard input. Every verdict is written out before the program waits
// for more input, so a reader at the other end of a pipe has its answers line by line.
int checkStandardInput(Output& out) {
    orbolith::CodeLineSplitter splitter;
    Tally tally;
    const auto onLine = [&](const orbolith::CodeLine& line) {
        bool accepted = false;
        out.write(orbolith::reportLine(tally.codes + 1, line, accepted));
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
        return finish(out, tally.status());
    }
    return complain("no codes or replays to check", true);
}

// What a replay's file holds: its text, or why it cannot be read. A file longer than any replay
// is read no further than that.
struct FileText {
    std::string text;
    std::string fault;
    bool unreadable = false; // the file could not be opened or read (not merely too long)
};

// A file's name as a verdict shows it: on one line, its control characters as '?'.
std::string shownName(std::string name) {
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        c = byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return name;
}

FileText readReplayFile(const std::string& path) {
    FileText file;
    const auto unreadable = [&](int error) {
        file.fault = "cannot read the file '" + shownName(path) + "': " + std::strerror(error);
        file.unreadable = true;
        return file;
    };
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return unreadable(errno);
    }
    std::array<char, 64 * 1024> buffer{};
    int error = 0;
    while (file.text.size() <= orbolith::MaxReplayTextLength) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            error = count < 0 ? errno : 0;
            break;
        }
        file.text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (error != 0) {
        return unreadable(error);
    }
    if (file.text.size() > orbolith::MaxReplayTextLength) {
        file.fault = "the file '" + shownName(path) + "' is longer than the replay of any game (" +
                     std::to_string(orbolith::MaxReplayTextLength) + " characters)";
    }
    return file;
}

// An argument: a code or a replay's text, or the name of a replay's file.
struct Item {
    std::string_view text;
    bool isFile = false;
};

std::string reportFile(std::size_t number, const std::string& path, bool& accepted, Tally& tally) {
    const FileText file = readReplayFile(path);
    if (file.fault.empty()) {
        return orbolith::reportReplay(number, file.text, accepted);
    }
    accepted = false;
    if (file.unreadable) {
        tally.inputFailed = true;
        complain(file.fault);
    }
    return orbolith::refuseReplay(number, file.fault);
}

int checkArguments(Output& out, const std::vector<Item>& items) {
    Tally tally;
    for (const Item& item : items) {
        bool accepted = false;
        const std::size_t number = tally.codes + 1;
        out.write(item.isFile ? reportFile(number, std::string(item.text), accepted, tally)
                              : orbolith::reportLine(number, item.text, accepted));
        tally.add(accepted);
    }
    return finish(out, tally.status());
}

} // namespace

int main(int argc, char** argv) {
    // A reader that went away is a write error to report, not a signal that ends the program
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    Output out(STDOUT_FILENO);

    std::vector<Item> items;
    bool optionsEnded = false;
    constexpr std::string_view ReplayOption = "--replay=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            items.push_back({argument});
        } else if (argument == "--replay" || argument == "-r") {
            if (i + 1 == argc) {
                return complain("option '" + std::string(argument) + "' needs a file", true);
            }
            items.push_back({argv[++i], true});
        } else if (argument.starts_with(ReplayOption)) {
            items.push_back({argument.substr(ReplayOption.size()), true});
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
    return items.empty() ? checkStandardInput(out) : checkArguments(out, items);
}
