#pragma once

// Where the settings file lives: the machine-wide file or the player's own, the player's data
// and home folders, and the making of the file and its folders with the right modes.

#include <filesystem>
#include <utility>

namespace orbolith {

struct StoreFile {
    StoreFile() = default;
    StoreFile(std::filesystem::path file, bool own, std::filesystem::path below = {})
        : path(std::move(file)), perUser(own), createBelow(std::move(below)) {}

    std::filesystem::path path;
    bool perUser = false; // the player's own file: made private to the player when created
    // The existing folder (the home folder) below which the game may create the folders on the
    // way to a per-user file; empty: any missing folder may be created.
    std::filesystem::path createBelow;
};

// The player's data folder and home folder. The data folder is $XDG_DATA_HOME when that is an
// absolute path, else <home>/.local/share; the home folder is $HOME when that is an absolute
// path, else the one the password database gives the user. Both empty when there is no home.
struct UserDataPlace {
    std::filesystem::path dataFolder;
    std::filesystem::path home;
};
[[nodiscard]] UserDataPlace findUserDataPlace(const char* xdgDataHome, const char* home);
// The same for this process's environment.
[[nodiscard]] UserDataPlace findUserDataPlace();

// The machine-wide file when it exists and can be written, or does not exist yet in a folder
// that exists and can be written (an SQLite file needs its folder writable for its journal);
// otherwise "orbolith/registry.db" under the player's data folder `userDataDir`. Checks with the
// process's effective user and groups, so a set-group-id installation is judged as it runs.
[[nodiscard]] StoreFile chooseStoreFile(const std::filesystem::path& machineWideFile,
                                        const std::filesystem::path& userDataDir);
// The same with the player's place: folders are then created only inside the existing home, or
// inside the data folder itself when it lies outside the home.
[[nodiscard]] StoreFile chooseStoreFile(const std::filesystem::path& machineWideFile,
                                        const UserDataPlace& place);

// Creates the folders missing on the way to `file` with mode 0700 and the file itself, empty,
// with mode 0600. Leaves whatever exists as it is. With `createBelow`, that folder must exist and
// only folders inside it are created. Fails with StoreError (Unusable).
void preparePrivateStoreFile(const std::filesystem::path& file,
                             const std::filesystem::path& createBelow = {});

// Creates the machine-wide file, empty, with mode 0664 (never the folder). Leaves a file that
// exists as it is. Fails with StoreError (Unusable).
void prepareSharedStoreFile(const std::filesystem::path& file);

// The file beside the store that keeps writes still waiting when the game closed.
[[nodiscard]] std::filesystem::path waitingWritesFile(const std::filesystem::path& storeFile);

} // namespace orbolith
