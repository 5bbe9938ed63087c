#include "scores/StoreWriteQueue.h"

#include <utility>

namespace orbolith {

StoreWriteQueue::StoreWriteQueue(OpenFile open, StoreWriteTiming times,
                                 std::function<void()> whenDrained)
    : openFile(std::move(open)), timing(times), drained(std::move(whenDrained)) {}

StoreWriteQueue::~StoreWriteQueue() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and falling asleep.
        const std::lock_guard lock(guard);
        stopping = true;
    }
    changed.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void StoreWriteQueue::push(Work work, std::function<void()> written) {
    {
        const std::lock_guard lock(guard);
        entries.push_back({std::move(work), std::move(written), std::chrono::steady_clock::now()});
        // Checked under the lock, so two simultaneous pushes cannot start two workers.
        if (!worker.joinable() && !stopping) {
            worker = std::thread([this] { runWorker(); });
        }
    }
    changed.notify_all();
}

bool StoreWriteQueue::empty() const {
    const std::lock_guard lock(guard);
    return entries.empty();
}

std::optional<std::chrono::steady_clock::time_point> StoreWriteQueue::waitingSince() const {
    const std::lock_guard lock(guard);
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries.front().queued;
}

std::optional<StoreError> StoreWriteQueue::failure() const {
    const std::lock_guard lock(guard);
    return failed;
}

std::string StoreWriteQueue::takeRefusedHistory() {
    const std::lock_guard lock(guard);
    return std::exchange(refusedHistory, {});
}

void StoreWriteQueue::whileWaiting(const std::function<void()>& keep) {
    const std::lock_guard lock(guard);
    if (!entries.empty()) {
        keep();
    }
}

bool StoreWriteQueue::waitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(guard);
    // A failure ends the wait too, since the worker then writes nothing more. An entry leaves the
    // queue before its callback runs, so true does not mean the last callback has finished.
    changed.wait_for(lock, limit, [this] { return entries.empty() || failed.has_value(); });
    return entries.empty();
}

std::vector<StoreWriteQueue::Work> StoreWriteQueue::takeWaiting() {
    {
        const std::lock_guard lock(guard);
        stopping = true;
    }
    changed.notify_all();
    // Joining first lets an attempt under way finish, so a write that commits is not also handed
    // back.
    if (worker.joinable()) {
        worker.join();
    }
    const std::lock_guard lock(guard);
    std::vector<Work> left;
    for (Entry& entry : entries) {
        left.push_back(std::move(entry.work));
    }
    entries.clear();
    return left;
}

void StoreWriteQueue::runWorker() {
    std::optional<SettingsStore> handle;
    std::unique_lock lock(guard);
    while (true) {
        changed.wait(lock, [this] { return stopping || (!entries.empty() && !failed); });
        if (stopping) {
            return;
        }
        // writeFront locks the same non-recursive mutex itself, and callers need not wait during
        // file work.
        lock.unlock();
        const bool written = writeFront(handle);
        lock.lock();
        // By default a held file costs up to 250 ms of lock waiting, then this 100 ms pause. A
        // push does not shorten the pause; stopping does.
        if (!written && !stopping && !failed) {
            changed.wait_for(lock, timing.pause, [this] { return stopping; });
        }
    }
}

// One attempt at the oldest write, on the worker thread. The entry leaves the queue only once its
// transaction has committed, so that a write is never lost between the queue and the file.
bool StoreWriteQueue::writeFront(std::optional<SettingsStore>& handle) {
    Work work;
    {
        const std::lock_guard lock(guard);
        work = entries.front().work; // only this thread removes entries
    }
    try {
        if (!handle) {
            handle.emplace(openFile());
        }
        handle->limitWaiting(timing.lockWait);
        StoreTransaction transaction(*handle);
        work(*handle);
        transaction.commit();
        if (std::string refused = handle->takeRefusedHistory(); !refused.empty()) {
            const std::lock_guard lock(guard);
            refusedHistory = std::move(refused);
        }
    } catch (const StoreError& error) {
        if (error.cause() == StoreError::Cause::Unusable && error.locked()) {
            return false;
        }
        handle.reset();
        const std::lock_guard lock(guard);
        failed = error;
        changed.notify_all();
        return false;
    } catch (const std::exception& error) {
        // A write that cannot be made as it stands; the ones behind it must not overtake it.
        handle.reset();
        const std::lock_guard lock(guard);
        failed = StoreError(StoreError::Cause::Unusable, error.what());
        changed.notify_all();
        return false;
    }
    std::function<void()> written;
    {
        const std::lock_guard lock(guard);
        written = std::move(entries.front().written);
        entries.pop_front();
        if (entries.empty() && drained) {
            drained();
        }
    }
    if (written) {
        written();
    }
    changed.notify_all();
    return true;
}

} // namespace orbolith
