#include "RankingClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace orbolith::ranking::testing {

namespace {

// The pointers lead into the strings of args, which must stay alive and unchanged until execv has
// used them. The closing nullptr is how execv finds the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// One send may take only part of the bytes, so the loop goes on from where it stopped.
// MSG_NOSIGNAL turns a connection closed by the peer into a false result; otherwise SIGPIPE would
// end the test program.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

ServerProcess::ServerProcess(const std::string& database, std::vector<std::string> options) {
    start(database, std::move(options));
}

// A path becomes a database address by its prefix: /tmp/a.db is passed on as sqlite:/tmp/a.db. The
// string constructor hands its text over as it is.
ServerProcess::ServerProcess(const std::filesystem::path& file, std::vector<std::string> options) {
    start("sqlite:" + file.string(), std::move(options));
}

void ServerProcess::start(const std::string& database, std::vector<std::string> options) {
    static int started = 0;
    // The process id separates test programs running side by side, and the counter separates
    // servers within one of them, so no two share an error file.
    errorFile_ =
        std::filesystem::temp_directory_path() /
        ("ranking-server-" + std::to_string(::getpid()) + "-" + std::to_string(++started) + ".err");
    // Port 0 lets the system choose a free port, which the server's first line then tells. Extra
    // options follow the fixed ones.
    std::vector<std::string> args{ORBOLITH_RANKING_PATH, "--listen", "127.0.0.1:0", "--database",
                                  database};
    args.insert(args.end(), options.begin(), options.end());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // no server outlives a test that died
        ::dup2(out[1], STDOUT_FILENO);
        const int err = ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        ::close(out[0]);
        auto argv = argvOf(args);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // Reading blocks until the server has printed its first line, so no request can come before it
    // listens. If the program dies or cannot be executed, the pipe ends, because the parent has
    // closed its own writing end, and the line stays short for the check below to report.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    ::close(out[0]);
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0U) << "first line: " << line << "\n" << errorOutput();
    // stoi stops at the first character that is no digit, so the line is rebuilt from the number
    // and compared whole; anything but a single "/" after the port fails.
    port_ = std::stoi(line.substr(prefix.size()));
    ASSERT_EQ(line, prefix + std::to_string(port_) + "/");
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        stop(SIGKILL);
    }
    std::error_code ec;
    std::filesystem::remove(errorFile_, ec);
}

// Returns the exit code, or 128 plus the signal number for a process ended by a signal, so SIGKILL
// gives 137. The result is -1 when nothing is running or when patience ran out and the process had
// to be killed. In each case the child is reaped and pid_ is reset, so a second call, or the
// destructor after it, signals no process that has since received the same id.
int ServerProcess::stop(int signal, std::chrono::milliseconds patience) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return at once while the child still runs, which lets the loop
        // watch the deadline between pauses of 10 ms.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServerProcess::errorOutput() const {
    std::ifstream in(errorFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits without a time limit, so the arguments must be ones that make the program end. Both output
// streams share one open file and its position, so they follow each other there without
// overwriting. A program ended by a signal gives -1, and one that could not be executed gives 127.
int runServerProgram(const std::vector<std::string>& args, std::string* output) {
    char pattern[] = "/tmp/ranking-run-XXXXXX";
    const int fd = ::mkstemp(pattern);
    std::vector<std::string> all{ORBOLITH_RANKING_PATH};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
    std::ifstream in(pattern);
    *output = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ::unlink(pattern);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int connectTo(int port) {
    return connectFrom("127.0.0.1", port);
}

int connectFrom(const std::string& source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool closedByServer(int fd) {
    char c = 0;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Reads until the headers and as many body bytes as Content-Length names have arrived. Without
// that header it reads until the peer closes or the receive timeout strikes. A reply cut short is
// returned as far as it came.
RawReply readReply(int fd) {
    RawReply reply;
    std::string data;
    char buffer[8192];
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = std::string::npos;
    for (;;) {
        // The 4 is the length of the blank line's "\r\n\r\n": headers ending at offset 100 with a
        // length of 20 need 124 bytes.
        if (headerEnd != std::string::npos && wanted != std::string::npos &&
            data.size() >= headerEnd + 4 + wanted) {
            break;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                // Starts behind the status line. The last header's line end is the one at
                // headerEnd, so the loop stops after it.
                std::size_t lineStart = data.find("\r\n") + 2;
                while (lineStart < headerEnd) {
                    const std::size_t lineEnd = data.find("\r\n", lineStart);
                    const std::string line = data.substr(lineStart, lineEnd - lineStart);
                    const std::size_t colon = line.find(':');
                    if (colon != std::string::npos) {
                        std::string value = line.substr(colon + 1);
                        value.erase(0, value.find_first_not_of(' '));
                        // Names are stored in lower case, since HTTP ignores their case; tests
                        // must look them up that way.
                        reply.headers[lower(line.substr(0, colon))] = value;
                    }
                    lineStart = lineEnd + 2;
                }
                if (const auto it = reply.headers.find("content-length");
                    it != reply.headers.end()) {
                    wanted = std::stoul(it->second);
                }
            }
        }
    }
    // In "HTTP/1.1 200 OK" the three digits of the status start at offset 9.
    if (data.rfind("HTTP/1.", 0) == 0 && data.size() > 12) {
        reply.status = std::atoi(data.substr(9, 3).c_str());
    }
    if (headerEnd != std::string::npos) {
        reply.body = data.substr(headerEnd + 4);
    }
    return reply;
}

// The request goes out exactly as given, so malformed ones can be sent too. If no connection is
// made, the reply is a default RawReply.
RawReply sendRaw(int port, const std::string& request) {
    const int fd = connectTo(port);
    if (fd < 0) {
        return {};
    }
    writeAll(fd, request);
    RawReply reply = readReply(fd);
    ::close(fd);
    return reply;
}

// "Connection: close" asks the server to hang up after answering, which ends readReply even for a
// reply without a length.
RawReply httpGet(int port, const std::string& target) {
    return sendRaw(port,
                   "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

RawReply httpPost(int port, const std::string& target, const std::string& contentType,
                  const std::string& body) {
    return sendRaw(port, "POST " + target +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Type: " +
                             contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\n\r\n" + body);
}

// Both values go in unescaped, so a quote or backslash within them must already be written as JSON
// wants it.
std::string codeJson(const std::string& code, const std::string& name) {
    return "{\"code\":\"" + code + "\",\"name\":\"" + name + "\"}";
}

bool holdsWithin(std::chrono::milliseconds limit, const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool showsWithin(const std::vector<int>& ports, const std::string& target, const std::string& text,
                 bool contains) {
    return holdsWithin(ChangeReachesEveryProcess, [&] {
        return std::all_of(ports.begin(), ports.end(), [&](int port) {
            return (httpGet(port, target).body.find(text) != std::string::npos) == contains;
        });
    });
}

} // namespace orbolith::ranking::testing
