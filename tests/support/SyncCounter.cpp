/*
 * Puts a thin VFS in front of SQLite's default one and counts the syncs that pass through it for
 * main database files. Once installSyncCounter has registered it, openFile opens each file through
 * the default VFS and gives SQLite a wrapper whose method table forwards to the inner file;
 * syncFile raises the counter on the way. The forwarding functions hand on baseVfs instead of the
 * VFS they are called with, so it must be set before registration. The counter is atomic, so
 * connections on several threads can share it.
 */
#include "SyncCounter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace orbolith::testing {

namespace {

std::atomic<std::uint64_t> syncs{0};
// Also serves as the mark that the counter is installed; null until then.
sqlite3_vfs* baseVfs = nullptr;
// SQLite keeps a pointer to this object once it is registered, so it must have static lifetime.
sqlite3_vfs countingVfs;

// The counting file: our header, then the default VFS's file in the same allocation.
struct CountingFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, and
    // counting() casts that same address back.
    sqlite3_file base;
    bool mainDatabase;
    // The inner file starts right after this header, in the room that szOsFile reserves for it.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CountingFile* counting(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file);
}

int closeFile(sqlite3_file* f) {
    // Closes the inner file only. The memory of both belongs to SQLite and is not freed here.
    return counting(f)->real()->pMethods->xClose(counting(f)->real());
}
int readFile(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return counting(f)->real()->pMethods->xRead(counting(f)->real(), buffer, amount, offset);
}
int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return counting(f)->real()->pMethods->xWrite(counting(f)->real(), buffer, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    return counting(f)->real()->pMethods->xTruncate(counting(f)->real(), size);
}
int syncFile(sqlite3_file* f, int flags) {
    // Counted before the call is forwarded, so a sync that then fails counts too. Journals and
    // temporary files are synced without being counted.
    if (counting(f)->mainDatabase) {
        ++syncs;
    }
    return counting(f)->real()->pMethods->xSync(counting(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return counting(f)->real()->pMethods->xFileSize(counting(f)->real(), size);
}
int lockFile(sqlite3_file* f, int level) {
    return counting(f)->real()->pMethods->xLock(counting(f)->real(), level);
}
int unlockFile(sqlite3_file* f, int level) {
    return counting(f)->real()->pMethods->xUnlock(counting(f)->real(), level);
}
int checkReservedLock(sqlite3_file* f, int* result) {
    return counting(f)->real()->pMethods->xCheckReservedLock(counting(f)->real(), result);
}
int fileControl(sqlite3_file* f, int op, void* argument) {
    return counting(f)->real()->pMethods->xFileControl(counting(f)->real(), op, argument);
}
int sectorSize(sqlite3_file* f) {
    return counting(f)->real()->pMethods->xSectorSize(counting(f)->real());
}
int deviceCharacteristics(sqlite3_file* f) {
    return counting(f)->real()->pMethods->xDeviceCharacteristics(counting(f)->real());
}

// Version 1 methods only: no shared memory (no WAL) and no memory mapping through the counter.
const sqlite3_io_methods CountingMethods = {
    1,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int openFile(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = counting(file);
    // SQLite calls xClose on a file whose pMethods is set, even when xOpen failed. Null here keeps
    // it from closing a wrapper with no opened file inside.
    wrapper->base.pMethods = nullptr;
    const int rc = baseVfs->xOpen(baseVfs, name, wrapper->real(), flags, outFlags);
    // Asks the inner file rather than rc: a failed open that still set its methods needs closing,
    // and the wrapper must then have methods to pass that on.
    if (wrapper->real()->pMethods != nullptr) {
        wrapper->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        wrapper->base.pMethods = &CountingMethods;
    }
    return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    return baseVfs->xDelete(baseVfs, name, syncDir);
}
int accessFile(sqlite3_vfs*, const char* name, int flags, int* result) {
    return baseVfs->xAccess(baseVfs, name, flags, result);
}
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return baseVfs->xFullPathname(baseVfs, name, size, out);
}
int randomness(sqlite3_vfs*, int size, char* out) {
    return baseVfs->xRandomness(baseVfs, size, out);
}
int sleepFor(sqlite3_vfs*, int microseconds) {
    return baseVfs->xSleep(baseVfs, microseconds);
}
int currentTime(sqlite3_vfs*, double* now) {
    return baseVfs->xCurrentTime(baseVfs, now);
}
int lastError(sqlite3_vfs*, int size, char* out) {
    return baseVfs->xGetLastError(baseVfs, size, out);
}
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return baseVfs->xCurrentTimeInt64(baseVfs, now);
}

} // namespace

void installSyncCounter() {
    // A second installation would find the counting VFS itself as the default, and each forwarded
    // call would then call itself without end.
    if (baseVfs != nullptr) {
        return;
    }
    baseVfs = sqlite3_vfs_find(nullptr);
    std::memset(&countingVfs, 0, sizeof countingVfs);
    // Version 2 is the one that adds xCurrentTimeInt64; the system call hooks of version 3 are not
    // offered.
    countingVfs.iVersion = 2;
    // SQLite allocates this many bytes per file: our header plus whatever the default VFS needs
    // for its own.
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + baseVfs->szOsFile;
    countingVfs.mxPathname = baseVfs->mxPathname;
    countingVfs.zName = "orbolith-sync-counter";
    countingVfs.xOpen = openFile;
    countingVfs.xDelete = deleteFile;
    countingVfs.xAccess = accessFile;
    countingVfs.xFullPathname = fullPathname;
    countingVfs.xRandomness = randomness;
    countingVfs.xSleep = sleepFor;
    countingVfs.xCurrentTime = currentTime;
    countingVfs.xGetLastError = lastError;
    countingVfs.xCurrentTimeInt64 = currentTimeInt64;
    // The 1 makes it the default, so connections that name no VFS go through it. Databases already
    // open keep the VFS they were opened with.
    sqlite3_vfs_register(&countingVfs, 1);
}

std::uint64_t databaseSyncs() {
    return syncs.load();
}

void resetDatabaseSyncs() {
    syncs = 0;
}

} // namespace orbolith::testing
