#pragma once

// Runs orbolith-ranking as a child process on a free loopback port and talks raw HTTP to it, so
// that the tests can send exactly the bytes they mean, well formed or not.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orbolith::ranking::testing {

struct RawReply {
    int status = 0;                             // 0 when the server closed without answering
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class ServerProcess {
public:
    // Starts the server on `database` (what --database takes) with the extra options, and waits
    // for its first line. Fails the test (and leaves port() 0) when it does not start.
    ServerProcess(const std::string& database, std::vector<std::string> options = {});
    // The same on an SQLite file.
    ServerProcess(const std::filesystem::path& file, std::vector<std::string> options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] pid_t pid() const { return pid_; }

    // Sends `signal` and waits for the process; returns its exit status, or 128 + the signal
    // that ended it, or -1 if it had not ended within `patience`.
    int stop(int signal, std::chrono::milliseconds patience = std::chrono::seconds(10));

    // Everything the server wrote to standard error so far.
    [[nodiscard]] std::string errorOutput() const;

private:
    void start(const std::string& database, std::vector<std::string> options);

    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path errorFile_;
};

// Runs the server program with `args` to its end and returns its exit status; its standard
// output and error go to `output`.
int runServerProgram(const std::vector<std::string>& args, std::string* output);

// Connects to 127.0.0.1:port; -1 on failure. The socket has 10 s timeouts both ways.
int connectTo(int port);

// The same from another loopback address (the whole of 127.0.0.0/8 is this machine's), so that a
// test can be two clients at once.
int connectFrom(const std::string& source, int port);

// Whether the server has closed the connection `fd` (or reset it), without waiting.
bool closedByServer(int fd);

// Sends `request` as it is on a new connection and reads one answer (or until the server
// closes).
RawReply sendRaw(int port, const std::string& request);

// Reads one answer from an open socket (Content-Length framed, or until close).
RawReply readReply(int fd);

// Well-formed requests with "Connection: close".
RawReply httpGet(int port, const std::string& target);
RawReply httpPost(int port, const std::string& target, const std::string& contentType,
                  const std::string& body);

// A JSON body for the API.
std::string codeJson(const std::string& code, const std::string& name);

// How long another process's change (a hide, an unhide) may take to reach every board of a
// running server: a second, ten times the interval of its change check.
inline constexpr std::chrono::milliseconds ChangeReachesEveryProcess{1000};

// Asks `holds` again and again until it is true or `limit` has passed; whether it came true.
bool holdsWithin(std::chrono::milliseconds limit, const std::function<bool()>& holds);

// Whether every one of `ports` shows a page at `target` that does (or does not) contain `text`
// within ChangeReachesEveryProcess.
bool showsWithin(const std::vector<int>& ports, const std::string& target, const std::string& text,
                 bool contains);

} // namespace orbolith::ranking::testing
