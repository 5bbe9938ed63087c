#pragma once

// The session's one way to the settings file: each handler's work as one transaction, the writes
// that must reach the file itself (a save, a recording), and the watch over writes that wait for
// a file another program holds. Nothing is written once the run has ended.

#include <functional>

class QObject;
class QTimer;

namespace orbolith {

class SettingsAccess;
class SettingsStore;

class SessionStore {
public:
    using Work = std::function<void(SettingsStore&)>;

    // `settings` must outlive this. The watch's timer is made (under `owner`) only when a write
    // first waits; `waitingChanged` hears when a result begins, or ends, waiting long.
    SessionStore(SettingsAccess& settings, QObject& owner,
                 std::function<void(bool waitingLong)> waitingChanged);

    // One handler's work as one transaction (SettingsAccess::runHandler).
    void run(const Work& work);
    // A write the game must not lose: made on the file itself, queued whole while another
    // program holds it (SettingsAccess::runWrite).
    void write(const Work& work);

    // Whether a result has waited a few seconds for the settings file.
    [[nodiscard]] bool showsWaitingWrites() const { return waitingLong; }
    // Whether any write still waits for the file.
    [[nodiscard]] bool hasWaitingWrites();
    // The writes still waiting get a few seconds more; nothing is written after this.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended; }

    // The access itself, for the records the windows read (RecordBook).
    [[nodiscard]] SettingsAccess& access() const { return settings; }

private:
    // While writes wait: looks every half second, has the player told once when a result has
    // waited a few seconds, and says so until the result is written.
    void watchWaitingWrites();

    SettingsAccess& settings;
    QObject& owner;
    std::function<void(bool)> waitingChanged;
    QTimer* watchTimer = nullptr; // runs only while writes wait for the file
    bool waitingLong = false;
    bool ended = false;
};

} // namespace orbolith
