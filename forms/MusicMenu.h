#pragma once

// The Music menu of the game window: which tracks can be chosen, choosing a track or no music,
// playing the chosen track again and again, and restoring the choice at start. The window owns
// one, hands it the menu and its 26 items, and saves musicCode() when it closes.

#include "platform/MusicPlayer.h"
#include "platform/TrackLibrary.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace orbolith {

class MusicMenu : public QObject {
    Q_OBJECT

public:
    // items[n] is the item of track n; items[0] is "no music".
    using Items = std::array<QAction*, MusicItemCount>;

    // Connects the menu's opening, the items' clicks and the player's notices to the handlers
    // below. The items must be checkable; their check marks are this class's to set.
    MusicMenu(const Items& items, QMenu* menu, MusicPlayer& player, TrackLibrary library,
              QObject* parent = nullptr);

    // Each time the menu opens: enables the items of tracks 1-25 whose files are found.
    void mnuMusicClick();
    // "No music": stops the track, if one is open.
    void mnuSound00Click();
    // A track's item: opens and plays the track, unless it is already the chosen one. A track
    // that cannot be played leaves no music chosen and throws MusicError with the reason.
    void mnuSongClick(const QObject* sender);
    // The player's end notice: plays the chosen track again when it has reached its end.
    void MPBackNotify(const MusicPlayer::Notice& notice);

    // At the window's first showing, with the stored "Sound" value: its text, or nullopt when
    // it could not be read as a text. Starts the stored track if its file is found, loading the
    // synthesizer in the background, and checks the item of musicCode(). Never throws. Returns
    // whether the restore failed, in which case the window writes "00" to "Sound" at once.
    [[nodiscard]] bool restoreMusic(const std::optional<std::string>& storedSound);

    // The chosen track's code, "00" for no music; the window saves it as "Sound" at its close.
    [[nodiscard]] const std::string& musicCode() const { return code; }

Q_SIGNALS:
    // The restored track could not start after all, because the synthesizer failed to start in
    // the background (no sound output, no sound font). No music plays and musicCode() is "00";
    // the window writes "00" to "Sound", as for a restore that fails at once.
    void restoreFailed();

private:
    // A track item's click: mnuSongClick, with a failure told in the standard error box.
    void playChosenTrack(const QAction* item);
    [[nodiscard]] int trackOf(const QObject* sender) const;
    // Whether the track started or its file is missing; false when it failed to start.
    bool startRestoredTrack(int track);
    void chooseNoMusicAfterFailure();
    void checkItem(int track);
    void showMarks();
    void handleEngineFailure();

    Items items;
    MusicPlayer& player;
    TrackLibrary library;
    std::string code = trackCode(NoMusicTrack);
    int checkedTrack = -1; // none before the restore
};

} // namespace orbolith
