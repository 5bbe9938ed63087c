#include "scores/SettingsAccess.h"

#include "scores/GameHistory.h"
#include "scores/SettingsValues.h"
#include "scores/StoreRecovery.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbolith {

namespace {

namespace fs = std::filesystem;

constexpr const char* UserStoreFolder = "orbolith";
constexpr const char* UserStoreName = "registry.db";

bool isWritable(const fs::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

StoreError creationFailed(const fs::path& path, int error, const std::string& why = {}) {
    const std::string reason = "cannot create " + path.string() + " (" +
                               (why.empty() ? std::string(std::strerror(error)) : why) + ")";
    return {StoreError::Cause::Unusable, "The settings file " + path.string() + ": " + reason,
            reason};
}

std::string uniqueStandInName() {
    static std::atomic<unsigned> runs{0};
    return "orbolith-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
}

// Keeps count of the handlers running, so that one started inside another joins it.
class DepthGuard {
public:
    explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth;
};

void runInTransaction(SettingsStore& handle, const SettingsAccess::HandlerWork& work) {
    StoreTransaction transaction(handle);
    work(handle);
    transaction.commit();
}

// Points `current` at a handle while a handler runs on it, for the handlers called inside.
class CurrentHandle {
public:
    CurrentHandle(SettingsStore*& slot, SettingsStore& handle) : current(slot), before(slot) {
        current = &handle;
    }
    ~CurrentHandle() { current = before; }
    CurrentHandle(const CurrentHandle&) = delete;
    CurrentHandle& operator=(const CurrentHandle&) = delete;

private:
    SettingsStore*& current;
    SettingsStore* before;
};

// Names as the table compares them: ASCII letters without case.
std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::map<std::string, const StoredValue*> byName(const std::vector<StoredValue>& values) {
    std::map<std::string, const StoredValue*> named;
    for (const StoredValue& value : values) {
        named.emplace(foldedName(value.name), &value);
    }
    return named;
}

// A value a handler changed while the file was held: `fill` when it had no value before (a
// default the game writes back), to be written only where the file still has none.
struct ChangedValue {
    StoredValue value;
    bool fill = false;
};

std::vector<ChangedValue> changedValues(const std::vector<StoredValue>& before,
                                        const std::vector<StoredValue>& after) {
    const auto old = byName(before);
    std::vector<ChangedValue> changed;
    for (const StoredValue& value : after) {
        const auto found = old.find(foldedName(value.name));
        if (found == old.end()) {
            changed.push_back({value, true});
        } else if (found->second->value != value.value) {
            changed.push_back({value, false});
        }
    }
    return changed;
}

// A profile's saved game among `changes` goes with its stamp, by the stamps alone: written when the
// file holds none later (even where a value made while the file was held is written only where
// still missing), dropped when another copy of the game saved after it (writeSavedGameIfLatest).
struct SaveVerdicts {
    std::vector<std::string> written;
    std::vector<std::string> dropped;
};
SaveVerdicts judgeSavedGames(const SettingsStore& store, const std::vector<ChangedValue>& changes) {
    SaveVerdicts verdicts;
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        const std::string timeName = indexedName(SavedGameTimeBase, profile);
        const auto change = std::ranges::find_if(
            changes, [&](const ChangedValue& c) { return c.value.name == timeName; });
        const auto* madeAt =
            change == changes.end() ? nullptr : std::get_if<std::int64_t>(&change->value.value);
        if (madeAt == nullptr) {
            continue;
        }
        const std::optional<std::int64_t> stored = readSaveStamp(store, profile);
        auto& verdict = stored && *stored > *madeAt ? verdicts.dropped : verdicts.written;
        verdict.push_back(timeName);
        verdict.push_back(indexedName(SavedGameBase, profile));
    }
    return verdicts;
}

void writeChanges(SettingsStore& store, const std::vector<ChangedValue>& changes) {
    const SaveVerdicts saves = judgeSavedGames(store, changes);
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::ranges::find(names, name) != names.end();
    };
    for (const ChangedValue& change : changes) {
        const std::string& name = change.value.name;
        if (among(saves.dropped, name)) {
            continue;
        }
        if (!change.fill || among(saves.written, name) || !store.contains(name)) {
            store.writeValue(change.value);
        }
    }
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the new file that replaced a damaged one kept of it, in words for the player.
std::string describeRepair(std::size_t values, std::size_t games, const RebuiltRecords& rebuilt) {
    if (values == 0 && games == 0) {
        return "Nothing could be read from it any more, so the game starts afresh with a new file.";
    }
    std::string told = "A new file has taken its place with what could still be read from the "
                       "old one: " +
                       counted(values, "value", "values") + " (names, scores and settings) and " +
                       counted(games, "game", "games") + " of the history.";
    if (rebuilt.topTen || rebuilt.bests > 0) {
        std::string what = rebuilt.topTen ? "The top ten" : "";
        if (rebuilt.bests > 0) {
            what += std::string(what.empty() ? "The " : " and the ") +
                    (rebuilt.bests == 1 ? "best game of " : "best games of ") +
                    counted(static_cast<std::size_t>(rebuilt.bests), "player", "players");
        }
        told += " " + what + ", lost with the damage, " +
                (rebuilt.topTen || rebuilt.bests > 1 ? "were" : "was") +
                " rebuilt from that history.";
    }
    return told;
}

// The key of the values in the file of waiting writes that are written only where missing.
constexpr std::string_view FillKey = "only where missing";

fs::path absoluteOrEmpty(const char* value) {
    if (value == nullptr || *value != '/') {
        return {};
    }
    return fs::path(value).lexically_normal();
}

fs::path homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 16384), '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return absoluteOrEmpty(found->pw_dir);
}

bool isInside(const fs::path& path, const fs::path& folder) {
    const auto [end, unused] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// Creates `file` empty with exactly `mode`, whatever the umask; leaves a file that exists as it
// is, and never follows a link.
void createFileIfMissing(const fs::path& file, mode_t mode) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno != EEXIST) {
            throw creationFailed(file, errno);
        }
        return;
    }
    const int changed = fchmod(fd, mode);
    const int error = errno;
    close(fd);
    if (changed != 0) {
        throw creationFailed(file, error);
    }
}

} // namespace

UserDataPlace findUserDataPlace(const char* xdgDataHome, const char* home) {
    UserDataPlace place;
    place.home = absoluteOrEmpty(home);
    if (place.home.empty()) {
        place.home = homeFromPasswordDatabase();
    }
    place.dataFolder = absoluteOrEmpty(xdgDataHome);
    if (place.dataFolder.empty() && !place.home.empty()) {
        place.dataFolder = place.home / ".local" / "share";
    }
    return place;
}

UserDataPlace findUserDataPlace() {
    return findUserDataPlace(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

StoreFile chooseStoreFile(const fs::path& machineWideFile, const UserDataPlace& place) {
    StoreFile chosen = chooseStoreFile(machineWideFile, place.dataFolder);
    if (chosen.perUser) {
        if (place.dataFolder.empty()) {
            return {}; // no home at all: nowhere to keep a file
        }
        chosen.createBelow = !place.home.empty() && isInside(place.dataFolder, place.home)
                                 ? place.home
                                 : place.dataFolder;
    }
    return chosen;
}

fs::path waitingWritesFile(const fs::path& storeFile) {
    return fs::path(storeFile.string() + ".waiting");
}

StoreFile chooseStoreFile(const fs::path& machineWideFile, const fs::path& userDataDir) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(machineWideFile, error);
    const fs::path folder =
        machineWideFile.parent_path().empty() ? fs::path(".") : machineWideFile.parent_path();
    const bool fileUsable = fs::is_regular_file(status) && isWritable(machineWideFile);
    const bool fileMissing = status.type() == fs::file_type::not_found;
    if ((fileUsable || fileMissing) && fs::is_directory(folder, error) && isWritable(folder)) {
        return {machineWideFile, false};
    }
    return {userDataDir / UserStoreFolder / UserStoreName, true};
}

void preparePrivateStoreFile(const fs::path& file, const fs::path& createBelow) {
    if (!createBelow.empty()) {
        std::error_code error;
        if (!fs::is_directory(createBelow, error)) {
            throw creationFailed(file.parent_path(), ENOENT,
                                 "the folder " + createBelow.string() + " does not exist");
        }
    }
    fs::path folder;
    for (const fs::path& part : file.parent_path()) {
        folder /= part;
        if (!createBelow.empty() && isInside(createBelow, folder)) {
            continue; // the home folder and the folders above it are never created
        }
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            throw creationFailed(folder, errno);
        }
    }
    createFileIfMissing(file, 0600);
}

void prepareSharedStoreFile(const fs::path& file) {
    // Writable by the folder's group, whatever the first player's umask: in a folder an
    // administrator made for the players' group (set-group-id), every member can then write it.
    createFileIfMissing(file, 0664);
}

SettingsAccess::SettingsAccess(StoreFile file, TellPlayer tell)
    : chosen(std::move(file)), tellPlayer(std::move(tell)), copyName(uniqueStandInName()) {
    if (chosen.path.empty()) {
        moveToStandIn(nullptr);
        return;
    }
    openAtStart();
}

SettingsAccess::~SettingsAccess() {
    // Writes the close did not wait for (or a run ended another way) are kept for the next start.
    try {
        finishWrites(std::chrono::milliseconds(0));
    } catch (...) {
        // Nothing more can be done for them here.
    }
}

SettingsStore SettingsAccess::openOnFile(std::chrono::milliseconds waitLimit) const {
    prepare(chosen);
    return openStore(chosen.path, waitLimit);
}

void SettingsAccess::openAtStart() {
    try {
        gameHandle.emplace(openOnFile(WindowWaitLimit));
        gameHandle->limitWaiting(WindowWaitLimit);
        rememberFile(*gameHandle);
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        if (failure.locked()) {
            // Held by another program: play on with the copy until the file can be opened.
            gameHandle.emplace(openMemoryStore(copyName));
            (void)readCopy();
        } else if (failure.damaged() && looksLikeSqliteFile(chosen.path)) {
            replaceDamagedFile(failure);
        } else {
            moveToStandIn(nullptr);
            tellOnce(failure);
        }
    }
    if (!onStandIn) {
        queueLeftoverWrites();
    }
}

// The damaged file is set aside exactly as it is (with its journal, if it has one), and a new
// file takes its place with every value that can still be read from the old one.
void SettingsAccess::replaceDamagedFile(const StoreError& damage) {
    const fs::path kept = damagedFileName(chosen.path, std::time(nullptr));
    const fs::path journal = chosen.path.string() + "-journal";
    if (std::rename(chosen.path.c_str(), kept.c_str()) != 0) {
        const std::string reason = damage.reason() + "; it could not be set aside as " +
                                   kept.string() + " (" + std::strerror(errno) + ")";
        moveToStandIn(nullptr);
        tellOnce(StoreError(StoreError::Cause::Unusable, reason));
        return;
    }
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(journal, ignored))) {
        fs::rename(journal, kept.string() + "-journal", ignored);
    }
    const std::vector<StoredValue> values = salvageValues(kept);
    const std::vector<PlayedGame> games = salvageHistory(kept);
    RebuiltRecords rebuilt;
    try {
        gameHandle.emplace(openOnFile(WindowWaitLimit));
        gameHandle->limitWaiting(WindowWaitLimit);
        StoreTransaction transaction(*gameHandle);
        replaceAllValues(*gameHandle, values);
        if (!games.empty()) {
            appendToHistory(*gameHandle, games);
            rebuilt = rebuildLostRecords(*gameHandle, values, games);
        }
        transaction.commit();
        rememberFile(*gameHandle);
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        lastRead = values;
        moveToStandIn(nullptr);
        tellOnce(failure);
        return;
    }
    tell("Orbolith's settings file " + chosen.path.string() +
         " was damaged. It is kept unchanged as " + kept.string() + ".\n\n" +
         describeRepair(values.size(), games.size(), rebuilt));
}

// Writes that could not be made when the game last closed are queued first of all.
void SettingsAccess::queueLeftoverWrites() {
    const fs::path leftovers = waitingWritesFile(chosen.path);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(leftovers, error))) {
        return;
    }
    std::vector<ChangedValue> changes;
    std::vector<PlayedGame> played;
    try {
        const SettingsStore kept = openStore(leftovers, WindowWaitLimit);
        for (StoredValue& value : readAllValues(kept)) {
            changes.push_back({std::move(value), false});
        }
        for (StoredValue& value : readAllValues(kept, FillKey)) {
            changes.push_back({std::move(value), true});
        }
        played = readHistory(kept).games;
    } catch (const StoreError&) {
        waitingFileOurs = false;
        return; // left as it is, for a later start or for a look with the sqlite3 shell
    }
    const auto writeLeftovers = [changes, played](SettingsStore& store) {
        writeChanges(store, changes);
        if (!played.empty()) {
            appendToHistory(store, played); // a game the file holds already is not added again
        }
    };
    {
        SettingsStore& shown = readCopy();
        StoreTransaction transaction(shown);
        writeLeftovers(shown);
        transaction.commit();
    }
    writeQueue().push(writeLeftovers); // the file goes once the queue has written everything
}

void SettingsAccess::rememberFile(const SettingsStore& handle) {
    lastRead = readAllValues(handle);
    lastReadVersion = handle.contentVersion();
    lastReader = handle.serial();
    copyOutdated = true;
}

// The copy in memory, made when first needed: what was read last, with what the handlers run on
// it since then changed.
SettingsStore& SettingsAccess::readCopy() {
    if (!copy) {
        copy.emplace(openMemoryStore(copyName));
        copyOutdated = true;
    }
    if (copyOutdated) {
        replaceAllValues(*copy, lastRead);
        copyOutdated = false;
    }
    return *copy;
}

StoreWriteQueue& SettingsAccess::writeQueue() {
    if (!queue) {
        queue = std::make_unique<StoreWriteQueue>(
            [file = chosen] {
                SettingsAccess::prepare(file);
                return openStore(file.path, StoreWriteTiming{}.lockWait);
            },
            StoreWriteTiming{},
            [this, leftovers = waitingWritesFile(chosen.path)] {
                if (waitingFileOurs) {
                    std::error_code ignored;
                    fs::remove(leftovers, ignored);
                }
            });
    }
    return *queue;
}

bool SettingsAccess::writesWaiting() const {
    return queue && !queue->empty();
}

SettingsStore SettingsAccess::openHandle() {
    if (!onStandIn) {
        try {
            SettingsStore handle = openOnFile(WindowWaitLimit);
            return handle;
        } catch (const StoreError& failure) {
            if (failure.cause() != StoreError::Cause::Unusable) {
                throw;
            }
            if (failure.locked()) {
                return openMemoryStore(copyName); // opened on the file at its first handler
            }
            moveToStandIn(nullptr);
            tellOnce(failure);
        }
    }
    return openMemoryStore(copyName);
}

void SettingsAccess::moveToStandIn(SettingsStore* handle) {
    (void)readCopy();
    onStandIn = true;
    queue.reset(); // what it held is in the copy already
    if (!gameHandle || !gameHandle->inMemory()) {
        gameHandle.emplace(openMemoryStore(copyName));
    }
    if (handle != nullptr && handle != &*gameHandle && !handle->inMemory()) {
        *handle = openMemoryStore(copyName);
    }
}

void SettingsAccess::tell(const std::string& message) {
    if (tellPlayer) {
        tellPlayer(message);
    }
}

void SettingsAccess::tellOnce(const StoreError& failure) {
    if (told) {
        return;
    }
    told = true;
    tell("Orbolith cannot use its settings file " + chosen.path.string() + ":\n" +
         failure.reason() +
         "\n\nYou can play on with the names and scores read so far, but new results, names and "
         "settings will not be kept until the file can be used again.");
}

void SettingsAccess::runHandler(const HandlerWork& work) {
    runHandler(*gameHandle, work);
}

void SettingsAccess::runWrite(const HandlerWork& work) {
    if (handlerDepth > 0) {
        runInTransaction(*current, work);
        return;
    }
    runWork(*gameHandle, work, true);
}

void SettingsAccess::runHandler(SettingsStore& handle, const HandlerWork& work) {
    if (handlerDepth > 0) {
        runInTransaction(*current, work);
        return;
    }
    runWork(handle, work, false);
}

void SettingsAccess::runWork(SettingsStore& handle, const HandlerWork& work, bool keepWork) {
    std::optional<StoreError> failed;
    {
        const DepthGuard guard(handlerDepth);
        if (onStandIn) {
            runOnStandIn(handle, work);
        } else if (!writesWaiting() && runOnFile(handle, work, failed)) {
            // made on the file
        } else if (!failed) {
            runOnCopy(work, keepWork);
        } else {
            moveToStandIn(&handle);
            runOnStandIn(handle, work);
        }
    }
    noteRefusedHistory(handle.takeRefusedHistory());
    if (copy) {
        noteRefusedHistory(copy->takeRefusedHistory());
    }
    // Told only now, with no transaction open: the message box runs other handlers meanwhile.
    if (failed) {
        tellOnce(*failed);
    }
    tellRefusedHistory();
}

// True when the work was made on the file; false with `failed` empty when the file is held.
bool SettingsAccess::runOnFile(SettingsStore& handle, const HandlerWork& work,
                               std::optional<StoreError>& failed) {
    try {
        if (handle.inMemory()) {
            handle = openOnFile(WindowWaitLimit);
        }
        handle.limitWaiting(WindowWaitLimit);
        const CurrentHandle running(current, handle);
        StoreTransaction transaction(handle);
        work(handle);
        // The whole key is read again only when the file changed since it was read last.
        const unsigned version = handle.contentVersion();
        const bool changed =
            version == 0 || version != lastReadVersion || handle.serial() != lastReader;
        std::vector<StoredValue> values = changed ? readAllValues(handle) : lastRead;
        transaction.commit();
        if (changed) {
            lastRead = std::move(values); // only once committed: what the file now holds
            lastReadVersion = handle.contentVersion();
            lastReader = handle.serial();
            copyOutdated = true;
        }
        return true;
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        if (!failure.locked()) {
            failed = failure;
        }
        return false;
    }
}

// The work on the copy of what was read last. What it changed goes to the file later: the work
// itself when it must be made on the file's own values, otherwise the values it changed.
void SettingsAccess::runOnCopy(const HandlerWork& work, bool keepWork) {
    SettingsStore& shown = readCopy();
    const std::vector<StoredValue> before = readAllValues(shown);
    {
        const CurrentHandle running(current, shown);
        runInTransaction(shown, work);
    }
    std::vector<ChangedValue> changes = changedValues(before, readAllValues(shown));
    if (keepWork) {
        writeQueue().push(work);
    } else if (!changes.empty()) {
        writeQueue().push(
            [changes = std::move(changes)](SettingsStore& store) { writeChanges(store, changes); });
    } else {
        return;
    }
    // Kept on disk as they queue: a crash while the file is held loses none of them.
    (void)keepWaitingWrites(&writeQueue());
}

void SettingsAccess::runOnStandIn(SettingsStore& handle, const HandlerWork& work) {
    if (!handle.inMemory()) {
        handle = openMemoryStore(copyName);
    }
    const CurrentHandle running(current, handle);
    runInTransaction(handle, work);
}

SettingsAccess::WaitingWrites SettingsAccess::checkWaitingWrites() {
    if (!queue || onStandIn) {
        return WaitingWrites::None;
    }
    noteRefusedHistory(queue->takeRefusedHistory());
    tellRefusedHistory();
    if (const std::optional<StoreError> failure = queue->failure()) {
        moveToStandIn(nullptr);
        tellOnce(*failure);
        return WaitingWrites::None;
    }
    const auto since = queue->waitingSince();
    if (!since) {
        return WaitingWrites::None;
    }
    if (std::chrono::steady_clock::now() - *since < WaitBeforeTelling) {
        return WaitingWrites::Waiting;
    }
    if (!toldWaiting) {
        toldWaiting = true;
        tell("Your latest result is not saved yet: another program is using the settings file " +
             chosen.path.string() +
             ".\n\nThe game keeps trying while you play on, and saves it as soon as that program "
             "lets go of the file. Until then the window's title says that a result is waiting.");
    }
    return WaitingWrites::WaitingLong;
}

bool SettingsAccess::finishWrites(std::chrono::milliseconds limit) {
    if (!queue || onStandIn || queue->waitUntilWritten(limit)) {
        return true;
    }
    const std::vector<StoreWriteQueue::Work> left = queue->takeWaiting();
    queue.reset();
    if (!left.empty()) {
        (void)keepWaitingWrites(nullptr);
    }
    return left.empty();
}

// Writes waitingWritesFile(file()) anew, while `waiting` (if any) still holds writes, with what
// the waiting writes would change: the copy's
// values against the file's as read last (values it had, to be replaced; values it had not, to be
// written where still missing), and the games that ended meanwhile. False when it could not.
bool SettingsAccess::keepWaitingWrites(StoreWriteQueue* waiting) {
    std::vector<StoredValue> sets;
    std::vector<StoredValue> fills;
    for (ChangedValue& change : changedValues(lastRead, readAllValues(readCopy()))) {
        (change.fill ? fills : sets).push_back(std::move(change.value));
    }
    const fs::path leftovers = waitingWritesFile(chosen.path);
    // Made under a name of this process's own, so that two copies of the game writing theirs at
    // once never wait for each other, and put in place whole.
    const fs::path fresh = leftovers.string() + ".new-" + std::to_string(getpid());
    try {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        prepare({fresh, chosen.perUser, {}});
        {
            SettingsStore kept = openStore(fresh, WindowWaitLimit);
            StoreTransaction transaction(kept);
            replaceAllValues(kept, sets);
            replaceAllValues(kept, fills, FillKey);
            // The copy holds every game played on it, including any the file took already
            // (written again, they are not added twice).
            if (const GameHistory copied = readHistory(readCopy()); !copied.games.empty()) {
                appendToHistory(kept, copied.games);
            }
            transaction.commit();
        }
        // Put in place only while writes still wait: never after the worker wrote them all and
        // removed what was kept. The worker waits for the rename alone, not for the writing.
        bool placed = false;
        const auto place = [&] {
            fs::rename(fresh, leftovers);
            placed = true;
        };
        if (waiting != nullptr) {
            waiting->whileWaiting(place);
        } else {
            place();
        }
        if (!placed) {
            fs::remove(fresh, ignored);
            return false;
        }
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return false;
    }
    waitingFileOurs = true;
    return true;
}

void SettingsAccess::noteRefusedHistory(std::string reason) {
    if (!reason.empty() && refusedHistory.empty()) {
        refusedHistory = std::move(reason);
    }
}

void SettingsAccess::tellRefusedHistory() {
    if (refusedHistory.empty() || toldHistory) {
        return;
    }
    toldHistory = true;
    tell("A finished game could not be added to the history of games in Orbolith's settings "
         "file " +
         chosen.path.string() +
         ": its table \"games\" was not made by the game, or refuses new games (" + refusedHistory +
         ").\n\nYour results are still kept in the high scores, but the statistics leave out "
         "the games that end until that table is removed or renamed.");
}

void SettingsAccess::prepare(const StoreFile& file) {
    if (file.perUser) {
        preparePrivateStoreFile(file.path, file.createBelow);
    } else {
        prepareSharedStoreFile(file.path);
    }
}

} // namespace orbolith
