#include "scores/StoreLocation.h"

#include "scores/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbolith {

namespace fs = std::filesystem;

namespace {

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

} // namespace orbolith
