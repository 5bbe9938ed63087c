#include "forms/MusicMenu.h"

#include "forms/PlayerMessages.h"
#include "platform/Application.h"
#include "session/GameSession.h"

#include <QAction>
#include <QMenu>

#include <exception>

namespace orbolith {

MusicMenu::MusicMenu(const Items& musicItems, QMenu* menu, GameSession& gameSession,
                     QObject* parent)
    : QObject(parent), items(musicItems), session(gameSession) {
    connect(menu, &QMenu::aboutToShow, this, &MusicMenu::mnuMusicClick);
    connect(items[NoMusicTrack], &QAction::triggered, this, &MusicMenu::mnuSound00Click);
    for (int track = NoMusicTrack + 1; track <= LastMusicTrack; ++track) {
        connect(items[track], &QAction::triggered, this, [this, track] { mnuSongClick(track); });
    }
    connect(&session, &GameSession::trackChanged, this, &MusicMenu::showMarks);
}

void MusicMenu::mnuMusicClick() {
    for (int track = NoMusicTrack + 1; track <= LastMusicTrack; ++track) {
        items[track]->setEnabled(session.musicChoice().trackFound(track));
    }
}

void MusicMenu::mnuSound00Click() {
    session.chooseTrack(NoMusicTrack);
    showMarks(); // a click toggles a checkable item; the mark follows the choice
}

void MusicMenu::mnuSongClick(int track) {
    // The reason goes to the player from here: an exception must not unwind through the menu's
    // own code, which Qt does not promise to survive.
    try {
        session.chooseTrack(track);
    } catch (const MusicError& error) {
        showErrorBox(translatedMessage(error.message())); // in the language spoken
    } catch (const std::exception& error) {
        showErrorBox(QString::fromStdString(error.what()));
    }
    showMarks();
}

void MusicMenu::showMarks() {
    const int chosen = session.track();
    for (int track = NoMusicTrack; track <= LastMusicTrack; ++track) {
        items[track]->setChecked(track == chosen);
    }
}

} // namespace orbolith
