#include "platform/TerminationWatch.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace orbolith {

namespace {

constexpr std::array WatchedSignals{SIGTERM, SIGHUP};

// The pipe's write end for the handler; -1 while no watch lives.
std::atomic<int> signalPipe{-1};

extern "C" void writeSignalByte(int signal) {
    const int savedErrno = errno;
    const int pipe = signalPipe.load();
    if (pipe >= 0) {
        const auto byte = static_cast<char>(signal);
        [[maybe_unused]] const auto written = ::write(pipe, &byte, 1);
    }
    errno = savedErrno;
}

void setAction(int signal, void (*action)(int)) {
    struct sigaction change {};
    change.sa_handler = action;
    sigemptyset(&change.sa_mask);
    change.sa_flags = SA_RESTART;
    ::sigaction(signal, &change, nullptr);
}

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> onSignal) : handle(std::move(onSignal)) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("The game could not watch for the end of the desktop session.");
    }
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this] { takeSignal(); });
    signalPipe = pipeEnds[1];
    for (const int signal : WatchedSignals) {
        setAction(signal, writeSignalByte);
    }
}

TerminationWatch::~TerminationWatch() {
    for (const int signal : WatchedSignals) {
        setAction(signal, SIG_DFL);
    }
    signalPipe = -1;
    notifier.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

void TerminationWatch::takeSignal() {
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    handle();
}

} // namespace orbolith
