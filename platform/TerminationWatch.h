#pragma once

// SIGTERM (a logout, a shutdown) and SIGHUP (the session or terminal gone) would end the game at
// once, in the middle of whatever it does. While a TerminationWatch lives, either one instead
// runs a function on the window's thread, from its message loop, which closes the game as the
// player's Exit does. The signal handler itself only writes a byte to a pipe.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace orbolith {

// Not a QObject of its own: a class with a virtual table of Qt's functions costs every start
// their look-ups in the Qt libraries, and the notifier's connection needs none.
class TerminationWatch {
public:
    // One watch at a time. `onSignal` runs when a signal has come (once for several that came
    // together).
    explicit TerminationWatch(std::function<void()> onSignal);
    // The signals' own actions come back.
    ~TerminationWatch();

    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

private:
    void takeSignal();

    std::function<void()> handle;
    int pipeEnds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace orbolith
