#pragma once

// Writes to the settings file that could not be made at once because another program held the
// file (another copy of the game, the sqlite3 shell, a database browser, a backup tool). Each
// write is kept whole, as one transaction, and the writes are made in the order they came, by a
// worker thread that tries again until each one commits, while the game plays on. Nothing here
// touches a window: the game window asks how long the oldest write has waited.

#include "scores/SettingsStore.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orbolith {

struct StoreWriteTiming {
    std::chrono::milliseconds lockWait{250}; // at each attempt, the longest wait for a lock
    std::chrono::milliseconds pause{100};    // between attempts
};

class StoreWriteQueue {
public:
    // Work on the store alone, safe to run again from the start: it runs in a transaction that
    // is rolled back and tried anew whenever the file is still held.
    using Work = std::function<void(SettingsStore& store)>;
    // Opens the worker's own handle on the file (called on the worker thread).
    using OpenFile = std::function<SettingsStore()>;

    // `drained` runs on the worker whenever a write leaves the queue empty, while no write can be
    // queued (see whileWaiting).
    explicit StoreWriteQueue(OpenFile openFile, StoreWriteTiming timing = {},
                             std::function<void()> drained = {});
    ~StoreWriteQueue(); // stops the worker; writes still waiting are dropped (see takeWaiting)
    StoreWriteQueue(const StoreWriteQueue&) = delete;
    StoreWriteQueue& operator=(const StoreWriteQueue&) = delete;

    // Queues a write behind every earlier one; `written` runs on the worker once it committed.
    void push(Work work, std::function<void()> written = {});

    [[nodiscard]] bool empty() const;
    // When the oldest write still waiting was queued, if any is.
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> waitingSince() const;
    // The failure that stopped the worker: the file cannot be used at all (not merely held).
    [[nodiscard]] std::optional<StoreError> failure() const;

    // Why the file's history left out a game one of the writes added, once (see
    // SettingsStore::takeRefusedHistory); empty when nothing was left out.
    [[nodiscard]] std::string takeRefusedHistory();

    // Runs `keep` when writes are waiting, while none can leave the queue: what it keeps of them
    // cannot outlive their being written (`drained` runs before or after, never amid it).
    void whileWaiting(const std::function<void()>& keep);

    // Waits until every write is made, the worker has failed, or `limit` has passed; true when
    // nothing is left waiting.
    bool waitUntilWritten(std::chrono::milliseconds limit);
    // Stops the worker and hands back the writes still waiting, oldest first.
    [[nodiscard]] std::vector<Work> takeWaiting();

private:
    struct Entry {
        Work work;
        std::function<void()> written;
        std::chrono::steady_clock::time_point queued;
    };

    void runWorker();
    bool writeFront(std::optional<SettingsStore>& handle);

    OpenFile openFile;
    StoreWriteTiming timing;
    mutable std::mutex guard;
    std::condition_variable changed;
    std::deque<Entry> entries;
    std::function<void()> drained;
    std::optional<StoreError> failed;
    std::string refusedHistory;
    bool stopping = false;
    std::thread worker; // started with the first write
};

} // namespace orbolith
