#pragma once

// Where the settings file lives, and how a run reaches it: the game window's handle, further
// handles for the high-score window, one transaction per event handler, and the rule that a
// file that cannot be used is reported once while the run goes on with a stand-in in memory.

#include "scores/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orbolith {

struct StoreFile {
    std::filesystem::path path;
    bool perUser = false; // the player's own file: made private to the player when created
};

// The machine-wide file when it exists and can be written, or does not exist yet in a folder
// that exists and can be written (an SQLite file needs its folder writable for its journal);
// otherwise "orbolith/registry.db" under the player's data folder `userDataDir`. Checks with the
// process's effective user and groups, so a set-group-id installation is judged as it runs.
[[nodiscard]] StoreFile chooseStoreFile(const std::filesystem::path& machineWideFile,
                                        const std::filesystem::path& userDataDir);

// Creates the folders missing on the way to `file` with mode 0700 and the file itself, empty,
// with mode 0600. Leaves whatever exists as it is. Fails with StoreError (Unusable).
void preparePrivateStoreFile(const std::filesystem::path& file);

// Creates the machine-wide file, empty, with mode 0664 (never the folder). Leaves a file that
// exists as it is. Fails with StoreError (Unusable).
void prepareSharedStoreFile(const std::filesystem::path& file);

class SettingsAccess {
public:
    // Called at most once per run, with a plain message for the player.
    using TellPlayer = std::function<void(const std::string& message)>;
    using HandlerWork = std::function<void(SettingsStore& store)>;

    // Opens the game window's handle on `file` (creating a per-user file first). When that
    // fails, the run goes on with the stand-in and the player is told. With an empty path the
    // run keeps its values in memory from the start, and nobody is told.
    SettingsAccess(StoreFile file, TellPlayer tellPlayer);
    ~SettingsAccess();
    SettingsAccess(const SettingsAccess&) = delete;
    SettingsAccess& operator=(const SettingsAccess&) = delete;

    // The game window's handle (on the stand-in once the file has failed).
    [[nodiscard]] SettingsStore& store() { return *gameHandle; }

    // A further handle on the same place, for the high-score window's showing.
    [[nodiscard]] SettingsStore openHandle();

    // Runs one event handler's store work as one transaction, on the game window's handle or on
    // `handle`. When the file fails (at any read, write or the commit), the work is rolled back,
    // the run switches to the stand-in (replacing `handle` and the game window's handle), the
    // work runs again there, and then the player is told. `work` must therefore be safe to run
    // twice. Other errors roll back and propagate. A call inside another one's work joins it.
    void runHandler(const HandlerWork& work);
    void runHandler(SettingsStore& handle, const HandlerWork& work);

    // False once the run has moved to the stand-in.
    [[nodiscard]] bool keepsResults() const { return !onStandIn; }
    [[nodiscard]] const std::filesystem::path& file() const { return chosen.path; }

private:
    [[nodiscard]] SettingsStore openOnFile() const;
    void moveToStandIn(SettingsStore* handle);
    void tellOnce(const StoreError& failure);

    StoreFile chosen;
    TellPlayer tellPlayer;
    std::string standInName;
    std::optional<SettingsStore> gameHandle;
    bool onStandIn = false;
    bool told = false;
    int handlerDepth = 0;
};

} // namespace orbolith
