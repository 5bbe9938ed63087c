#pragma once

// The music the player chose: one track number (0 for no music), playing that track again and
// again, and restoring the choice at start. No menu: the Music menu shows track() and asks for a
// track through the game session.

#include "music/MusicPlayer.h"
#include "music/TrackLibrary.h"

#include <QObject>

#include <optional>
#include <string>

namespace orbolith {

class MusicChoice : public QObject {
    Q_OBJECT

public:
    MusicChoice(MusicPlayer& player, TrackLibrary library, QObject* parent = nullptr);

    // The chosen track, 0 for no music.
    [[nodiscard]] int track() const { return chosen; }
    // The chosen track as the stored "Sound" writes it: "00" ... "25".
    [[nodiscard]] std::string musicCode() const { return trackCode(chosen); }
    // Whether the file of track 1-25 is found in any music folder.
    [[nodiscard]] bool trackFound(int track) const { return library.findTrack(track).has_value(); }

    // No music: stops the track, if one is open. Nothing changes when no music is chosen.
    void chooseNoMusic();
    // Opens and plays track 1-25, unless it is already the chosen one. A track that cannot be
    // played leaves no music chosen and throws MusicError with the reason.
    void chooseTrack(int track);

    // At the game window's first showing, with the stored "Sound" value: its text, or nullopt
    // when it could not be read as a text. Starts the stored track if its file is found, loading
    // the synthesizer in the background. Never throws. Returns whether the restore failed, in
    // which case no music is chosen and "00" is to be stored at once.
    [[nodiscard]] bool restoreMusic(const std::optional<std::string>& storedSound);

Q_SIGNALS:
    // The chosen track changed (also to no music after a failure).
    void trackChanged(int track);
    // The restored track could not start after all, because the synthesizer failed to start in
    // the background (no sound output, no sound font). No music is chosen now, and "00" is to be
    // stored, as for a restore that fails at once.
    void restoreFailed();

private:
    // MPBackNotify: plays the chosen track again when it has reached its end.
    void MPBackNotify(const MusicPlayer::Notice& notice);
    // Whether the track started or its file is missing; false when it failed to start.
    bool startRestoredTrack(int track);
    void chooseNoMusicAfterFailure();
    void handleEngineFailure();
    void setChosen(int track);

    MusicPlayer& player;
    TrackLibrary library;
    int chosen = NoMusicTrack;
};

} // namespace orbolith
