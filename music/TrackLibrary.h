#pragma once

// The numbered music tracks and where their files are found. Track 0 stands for no music; tracks
// 1-25 are the files "01.mid" ... "25.mid". A track's file is looked up in a fixed list of
// folders, the first one holding it wins; the menu, the restore at start and the player all use
// the same list.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr int NoMusicTrack = 0;
inline constexpr int LastMusicTrack = 25;
inline constexpr int MusicItemCount = LastMusicTrack + 1; // no music and the 25 tracks
inline constexpr int FirstUserMusicTrack = 21;

// The track number of a stored track code: exactly two decimal digits, "00" ... "25". Anything
// else (other lengths, signs, blanks, "7", "007", "26", paths) is no track code.
[[nodiscard]] std::optional<int> parseTrackCode(std::string_view text);

// The two-digit code of a track number 0-25: "00", "07", "25".
[[nodiscard]] std::string trackCode(int track);

// The file name of a track 1-25: "07.mid".
[[nodiscard]] QString trackFileName(int track);

class TrackLibrary {
public:
    // Looks in the given folders, in this order.
    explicit TrackLibrary(QStringList folders);

    // The game's folders, in order: the program's own folder; the player's own music folder
    // (userMusicFolder()); the installed music folder, found beside the program as
    // ../share/orbolith/music and at the place the game was installed to.
    [[nodiscard]] static TrackLibrary standard();

    // Where players put their own tracks: "orbolith/music" in the per-user data folder, beside
    // the game's score file.
    [[nodiscard]] static QString userMusicFolder();

    [[nodiscard]] const QStringList& folders() const { return places; }

    // The full path of the track's file in the first folder that holds it as a readable file.
    [[nodiscard]] std::optional<QString> findTrack(int track) const;

private:
    QStringList places;
};

} // namespace orbolith
