#pragma once

// Where the settings file lives, and how a run reaches it: the game window's handle, further
// handles for the high-score window, one transaction per event handler, and what happens when
// the file is damaged, held by another program, or cannot be used at all:
//
// - A damaged file (an SQLite file whose pages do not hold together) is kept as it is under a new
//   name beside it, and a new file takes its place with every value that can still be read.
// - While another program holds the file, no call on the window's thread waits for it more than
//   WindowWaitLimit. Reads use the values read last; writes are kept whole, queued in order and
//   made by a worker thread once the file is free (StoreWriteQueue). Writes still waiting when
//   the game closes are kept in a small file beside the store and made at the next start. That
//   file is written anew with every write that queues, so that a crash while the file is held
//   loses none of them, and removed once they are all written.
// - A file that cannot be used at all is reported once, and the run goes on with a stand-in in
//   memory that starts with every value read so far.
//
// Every value read from the file is remembered in a copy in memory, "what was read last": the
// whole key, read again after each handler that reached the file.

#include "scores/PlayerMessage.h"
#include "scores/SettingsStore.h"
#include "scores/StoreLocation.h"
#include "scores/StoreWriteQueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbolith {

// The longest a store call on the window's thread waits for a file another program holds.
inline constexpr std::chrono::milliseconds WindowWaitLimit{100};
// How long a write may wait before the player is told that it is still waiting.
inline constexpr std::chrono::seconds WaitBeforeTelling{3};
// How long the close of the game waits for writes still waiting.
inline constexpr std::chrono::seconds WaitAtClose{5};

class SettingsAccess {
public:
    // Called with a plain message for the player: once when the file cannot be used, once when
    // a damaged file was replaced, once when a write has waited WaitBeforeTelling, once when the
    // file's `games` table left out a finished game. The window showing it translates it.
    using TellPlayer = std::function<void(const PlayerMessage& message)>;
    using HandlerWork = std::function<void(SettingsStore& store)>;

    // Opens the game window's handle on `file` (creating a per-user file first, repairing a
    // damaged one, and queueing the writes left waiting by the last run). When the file cannot be
    // used, the run goes on with the stand-in and the player is told. With an empty path the run
    // keeps its values in memory from the start, and nobody is told.
    SettingsAccess(StoreFile file, TellPlayer tellPlayer);
    ~SettingsAccess();
    SettingsAccess(const SettingsAccess&) = delete;
    SettingsAccess& operator=(const SettingsAccess&) = delete;

    // The game window's handle (on the stand-in once the file has failed; on the copy of what was
    // read last while the file could not be opened yet).
    [[nodiscard]] SettingsStore& store() { return *gameHandle; }

    // A further handle on the same place, for the high-score window's showing.
    [[nodiscard]] SettingsStore openHandle();

    // Runs one event handler's store work as one transaction, on the game window's handle or on
    // `handle`. When the file fails (at any read, write or the commit), the work is rolled back,
    // the run switches to the stand-in (replacing `handle` and the game window's handle), the
    // work runs again there, and then the player is told. When the file is held by another
    // program, or writes are still waiting, the work runs on the copy of what was read last
    // instead, and the values it changed are queued for the file. `work` must therefore be safe
    // to run twice. Other errors roll back and propagate. A call inside another one's work joins
    // it.
    void runHandler(const HandlerWork& work);
    void runHandler(SettingsStore& handle, const HandlerWork& work);

    // Like runHandler, for work on the store alone that must be made on the file itself (a
    // finished game's recording): when the file is held, the work is shown at once on the copy
    // and queued whole, to run again on the file when it is free. It is copied into the queue.
    void runWrite(const HandlerWork& work);

    // Whether writes are waiting for the file, and whether the oldest has waited longer than
    // WaitBeforeTelling, when the player is told, once. Also notices a worker that found the
    // file unusable (the run then moves to the stand-in, and the player is told).
    enum class WaitingWrites { None, Waiting, WaitingLong };
    [[nodiscard]] WaitingWrites checkWaitingWrites();

    // At the close: waits up to `limit` for the writes still waiting, and keeps those that are
    // still not written in waitingWritesFile(file()), to be made at the next start. True when
    // nothing was left over.
    bool finishWrites(std::chrono::milliseconds limit = WaitAtClose);

    // False once the run has moved to the stand-in.
    [[nodiscard]] bool keepsResults() const { return !onStandIn; }
    [[nodiscard]] const std::filesystem::path& file() const { return chosen.path; }

private:
    static void prepare(const StoreFile& file);
    [[nodiscard]] SettingsStore openOnFile(std::chrono::milliseconds waitLimit) const;
    void runWork(SettingsStore& handle, const HandlerWork& work, bool keepWork);
    void openAtStart();
    void replaceDamagedFile(const StoreError& damage);
    void queueLeftoverWrites();
    void moveToStandIn(SettingsStore* handle);
    void tellOnce(const StoreError& failure);
    void noteRefusedHistory(std::string reason);
    void tellRefusedHistory();
    bool keepWaitingWrites(StoreWriteQueue* waiting);
    void tell(const PlayerMessage& message);
    void rememberFile(const SettingsStore& handle);
    [[nodiscard]] SettingsStore& readCopy();
    bool runOnFile(SettingsStore& handle, const HandlerWork& work,
                   std::optional<StoreError>& failed);
    void runOnCopy(const HandlerWork& work, bool queueWork);
    void runOnStandIn(SettingsStore& handle, const HandlerWork& work);
    [[nodiscard]] StoreWriteQueue& writeQueue();
    [[nodiscard]] bool writesWaiting() const;

    StoreFile chosen;
    TellPlayer tellPlayer;
    std::string copyName; // the copy of what was read last, which becomes the stand-in
    std::optional<SettingsStore> copy;
    std::vector<StoredValue> lastRead; // the file's values as read last
    bool copyOutdated = false;         // the file was read since the copy was made
    unsigned lastReadVersion = 0;      // the file's content version when read last
    std::uint64_t lastReader = 0;      // the handle that read it (versions count per handle)
    std::optional<SettingsStore> gameHandle;
    // Whether waitingWritesFile(file()) holds only what this run queued (or took from it at the
    // start): only then does the queue remove it once everything is written.
    std::atomic<bool> waitingFileOurs = true;
    std::unique_ptr<StoreWriteQueue> queue;
    SettingsStore* current = nullptr; // the handle of the handler running, for nested calls
    bool onStandIn = false;
    bool told = false;
    bool toldWaiting = false;
    std::string refusedHistory; // why the file's history left out a game, until told
    bool toldHistory = false;
    int handlerDepth = 0;
};

} // namespace orbolith
