#pragma once

// Helpers for testing the settings store against real files: temporary folders, the table's
// contents read straight from the file, the sqlite3 shell, and running a step as an ordinary
// user when the tests run as root (root ignores file permissions).

#include "scores/Recording.h"
#include "scores/SettingsStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orbolith::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orbolith-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Give back any rights a test took away, so that everything can be removed.
        for (auto it = fs::recursive_directory_iterator(
                 root, fs::directory_options::skip_permission_denied, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const fs::path& path() const { return root; }
    [[nodiscard]] fs::path operator/(const std::string& name) const { return root / name; }

private:
    fs::path root;
};

// The key's values as the file holds them: text as it is, integers as "int:<value>", any other
// kind as "<kind>:<value>".
using StoreContents = std::map<std::string, std::string>;

// A finished game of the profile "Cleo", as the tests of a held file record it.
inline const FinishedGame FirstGame{700, 3, 4, 2, "Cleo", "0000700x0003x0004x2.06x"};

inline StoreContents readContents(const fs::path& file) {
    sqlite3* db = nullptr;
    StoreContents contents;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, typeof(value), value FROM settings WHERE key = ?1", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, SettingsKey.data(), static_cast<int>(SettingsKey.size()),
                          SQLITE_STATIC);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            const auto column = [&](int i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                return std::string(text,
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
            };
            const std::string kind = column(1);
            contents[column(0)] = kind == "text"      ? column(2)
                                  : kind == "integer" ? "int:" + column(2)
                                                      : kind + ":" + column(2);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return contents;
}

// Writes the values through a store handle: "int:<n>" as integers, everything else as text.
inline void writeContents(SettingsStore& store, const StoreContents& contents) {
    StoreTransaction transaction(store);
    for (const auto& [name, value] : contents) {
        if (value.rfind("int:", 0) == 0) {
            store.writeInteger(name, std::stoi(value.substr(4)));
        } else {
            store.writeString(name, value);
        }
    }
    transaction.commit();
}

inline std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A program started with arguments (no shell), its standard output (and, with `withErrors`, its
// standard error) read through a pipe.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments, bool withErrors = false) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        if (withErrors) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        }
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output = pipeFds[0];
        if (spawned != 0) {
            pid = 0;
        }
    }
    ~ChildProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            wait();
        }
        close(output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void killNow() const {
        if (pid > 0) {
            kill(pid, SIGKILL);
        }
    }

    // Waits until the program has written something (or ended), and keeps what it wrote for
    // readAll. A program that starts slowly, as under a sanitizer, is thus timed from its work.
    void waitForOutput() {
        char buffer[4096];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got > 0) {
            early.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // What waitForOutput has read so far.
    [[nodiscard]] const std::string& outputSoFar() const { return early; }

    // Everything the program wrote, once it has ended (or been killed).
    std::string readAll() const {
        std::string text = early;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(output, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    // The exit code, or -1 when the program was killed or could not start.
    int wait() {
        if (pid <= 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = 0;
    int output = -1;
    std::string early; // read by waitForOutput
};

struct ProgramResult {
    int exitCode = -1;
    std::string output;
};

inline ProgramResult runProgram(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments);
    ProgramResult result;
    result.output = child.readAll();
    result.exitCode = child.wait();
    return result;
}

// Another connection holding the file, as the sqlite3 shell, a database browser or a backup tool
// does: a read transaction (others may read but not commit), a reserved write lock, or an
// exclusive one (nobody may even read).
class FileHolder {
public:
    FileHolder(const fs::path& file, const char* begin) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec(begin);
    }
    ~FileHolder() { release(); }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    void release() {
        if (db != nullptr) {
            exec("ROLLBACK");
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("the holder could not run ") + sql);
        }
    }
    sqlite3* db = nullptr;
};

constexpr const char* ReadLock = "BEGIN; SELECT count(*) FROM settings";
constexpr const char* WriteLock = "BEGIN IMMEDIATE";
constexpr const char* ExclusiveLock = "BEGIN EXCLUSIVE";

// The sqlite3 shell on a file, as an administrator would use it.
inline std::string sqliteShell(const fs::path& file, const std::string& sql) {
    return runProgram({"sqlite3", "-batch", file.string(), sql}).output;
}

inline constexpr uid_t NobodyId = 65534;

// Runs `step` in a child process as the unprivileged user "nobody" when the tests run as root
// (as this team's machines and CI do), or as the current user otherwise, and returns what the
// step returned. A child that cannot drop its rights returns a text that says so.
inline std::string runUnprivileged(const std::function<std::string()>& step) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return "pipe failed";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string answer;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 ||
                               setuid(NobodyId) != 0 || setuid(0) == 0)) {
            answer = "could not drop root's rights";
        } else {
            try {
                answer = step();
            } catch (const std::exception& error) {
                answer = std::string("exception: ") + error.what();
            }
        }
        const ssize_t written = write(pipeFds[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

// Hands a file or folder over to the user that runUnprivileged runs as.
inline void giveToUnprivileged(const fs::path& path) {
    if (geteuid() == 0) {
        if (chown(path.c_str(), NobodyId, NobodyId) != 0) {
            throw std::runtime_error("chown failed");
        }
    }
}

} // namespace orbolith::testing
