#include "scores/SettingsAccess.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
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

StoreError creationFailed(const fs::path& path, int error) {
    const std::string reason = "cannot create " + path.string() + " (" + std::strerror(error) + ")";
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

void preparePrivateStoreFile(const fs::path& file) {
    fs::path folder;
    for (const fs::path& part : file.parent_path()) {
        folder /= part;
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
    : chosen(std::move(file)), tellPlayer(std::move(tell)), standInName(uniqueStandInName()) {
    if (chosen.path.empty()) {
        moveToStandIn(nullptr);
        return;
    }
    try {
        gameHandle.emplace(openOnFile());
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        moveToStandIn(nullptr);
        tellOnce(failure);
    }
}

SettingsAccess::~SettingsAccess() = default;

SettingsStore SettingsAccess::openOnFile() const {
    if (chosen.perUser) {
        preparePrivateStoreFile(chosen.path);
    } else {
        prepareSharedStoreFile(chosen.path);
    }
    return openStore(chosen.path);
}

SettingsStore SettingsAccess::openHandle() {
    if (!onStandIn) {
        try {
            return openOnFile();
        } catch (const StoreError& failure) {
            if (failure.cause() != StoreError::Cause::Unusable) {
                throw;
            }
            moveToStandIn(nullptr);
            tellOnce(failure);
        }
    }
    return openMemoryStore(standInName);
}

void SettingsAccess::moveToStandIn(SettingsStore* handle) {
    onStandIn = true;
    if (!gameHandle || !gameHandle->inMemory()) {
        gameHandle.emplace(openMemoryStore(standInName));
    }
    if (handle != nullptr && handle != &*gameHandle && !handle->inMemory()) {
        *handle = openMemoryStore(standInName);
    }
}

void SettingsAccess::tellOnce(const StoreError& failure) {
    if (told) {
        return;
    }
    told = true;
    if (tellPlayer) {
        tellPlayer("Orbolith cannot use its settings file " + chosen.path.string() + ":\n" +
                   failure.reason() +
                   "\n\nYou can play on, but scores, names and settings will not be kept after "
                   "this run.");
    }
}

void SettingsAccess::runHandler(const HandlerWork& work) {
    runHandler(*gameHandle, work);
}

void SettingsAccess::runHandler(SettingsStore& handle, const HandlerWork& work) {
    if (handlerDepth > 0) {
        runInTransaction(handle, work);
        return;
    }
    std::optional<StoreError> failed;
    {
        const DepthGuard guard(handlerDepth);
        if (onStandIn && !handle.inMemory()) {
            handle = openMemoryStore(standInName);
        }
        try {
            runInTransaction(handle, work);
        } catch (const StoreError& failure) {
            if (failure.cause() != StoreError::Cause::Unusable || handle.inMemory()) {
                throw;
            }
            failed = failure;
        }
        if (failed) {
            moveToStandIn(&handle);
            runInTransaction(handle, work);
        }
    }
    // Told only now, with no transaction open: the message box runs other handlers meanwhile.
    if (failed) {
        tellOnce(*failed);
    }
}

} // namespace orbolith
