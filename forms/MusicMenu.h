#pragma once

// The Music menu of the game window: which tracks can be chosen, and the check mark on the
// chosen one. A click asks the game session for the track; the session plays it and keeps the
// choice, and the menu shows what the session signals.

#include "music/TrackLibrary.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;

namespace orbolith {

class GameSession;

class MusicMenu : public QObject {
    Q_OBJECT

public:
    // items[n] is the item of track n; items[0] is "no music".
    using Items = std::array<QAction*, MusicItemCount>;

    // Connects the menu's opening and the items' clicks to the handlers below. The items must be
    // checkable; their check marks are this class's to set.
    MusicMenu(const Items& items, QMenu* menu, GameSession& session, QObject* parent = nullptr);

    // Each time the menu opens: enables the items of tracks 1-25 whose files are found.
    void mnuMusicClick();
    // "No music": stops the track, if one is open.
    void mnuSound00Click();
    // A track's item: asks for the track; a failure is told in the standard error box and
    // leaves no music chosen.
    void mnuSongClick(int track);

private:
    void showMarks();

    Items items;
    GameSession& session;
};

} // namespace orbolith
