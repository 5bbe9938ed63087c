#include "forms/MusicMenu.h"

#include "platform/Application.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <algorithm>
#include <exception>

namespace orbolith {

MusicMenu::MusicMenu(const Items& musicItems, QMenu* menu, MusicPlayer& musicPlayer,
                     TrackLibrary trackLibrary, QObject* parent)
    : QObject(parent), items(musicItems), player(musicPlayer), library(std::move(trackLibrary)) {
    connect(menu, &QMenu::aboutToShow, this, &MusicMenu::mnuMusicClick);
    connect(items[NoMusicTrack], &QAction::triggered, this, &MusicMenu::mnuSound00Click);
    for (int track = NoMusicTrack + 1; track <= LastMusicTrack; ++track) {
        QAction* item = items[track];
        connect(item, &QAction::triggered, this, [this, item] { playChosenTrack(item); });
    }
    connect(&player, &MusicPlayer::notified, this, &MusicMenu::MPBackNotify);
    connect(&player, &MusicPlayer::engineFailed, this, &MusicMenu::handleEngineFailure);
}

void MusicMenu::mnuMusicClick() {
    for (int track = NoMusicTrack + 1; track <= LastMusicTrack; ++track) {
        items[track]->setEnabled(library.findTrack(track).has_value());
    }
}

void MusicMenu::mnuSound00Click() {
    if (checkedTrack == NoMusicTrack) {
        showMarks(); // the click changes nothing, not even the mark
        return;
    }
    checkItem(NoMusicTrack);
    player.setNotify(false);
    if (player.mode() != MusicPlayer::Mode::NotReady) {
        player.stop();
    }
    player.setFileName(QString());
    code = trackCode(NoMusicTrack);
    player.setNotify(true);
}

void MusicMenu::mnuSongClick(const QObject* sender) {
    const int track = trackOf(sender);
    if (track <= NoMusicTrack) {
        return;
    }
    if (track == checkedTrack) {
        showMarks(); // the track goes on playing undisturbed
        return;
    }
    try {
        const std::optional<QString> path = library.findTrack(track);
        if (!path) {
            QStringList folders;
            for (const QString& folder : library.folders()) {
                folders.append(QDir::toNativeSeparators(folder));
            }
            throw MusicError(
                QStringLiteral("Cannot play \"%1\": the file is in none of the music folders (%2).")
                    .arg(trackFileName(track), folders.join(QStringLiteral(", ")))
                    .toStdString());
        }
        player.setNotify(false);
        player.setFileName(*path);
        player.open();
        player.play();
        player.setNotify(true);
    } catch (...) {
        chooseNoMusicAfterFailure();
        throw;
    }
    code = trackCode(track);
    checkItem(track);
}

void MusicMenu::playChosenTrack(const QAction* item) {
    // The reason goes to the player from here: an exception must not unwind through the menu's
    // own code, which Qt does not promise to survive.
    try {
        mnuSongClick(item);
    } catch (const std::exception& error) {
        showErrorBox(QString::fromStdString(error.what()));
    }
}

void MusicMenu::MPBackNotify(const MusicPlayer::Notice& notice) {
    if (code == trackCode(NoMusicTrack)) {
        return;
    }
    // A late notice of a track that was stopped or replaced since is not current.
    if (player.isCurrent(notice) && player.mode() == MusicPlayer::Mode::Stopped) {
        player.play();
    }
    player.setNotify(true);
}

bool MusicMenu::restoreMusic(const std::optional<std::string>& storedSound) {
    code = trackCode(NoMusicTrack);
    bool failed = false;
    if (!storedSound) {
        failed = true; // stored, but not as a text
    } else if (!storedSound->empty()) {
        const std::optional<int> track = parseTrackCode(*storedSound);
        if (!track) {
            failed = true; // only the codes "00" ... "25" name a track
        } else if (*track != NoMusicTrack) {
            failed = !startRestoredTrack(*track);
        }
    }
    checkItem(*parseTrackCode(code));
    return failed;
}

bool MusicMenu::startRestoredTrack(int track) {
    const std::optional<QString> path = library.findTrack(track);
    if (!path) {
        return true; // no music this time, which is no failure: nothing is written now
    }
    try {
        player.setFileName(*path);
        player.open(MusicPlayer::EngineStart::InBackground);
        player.play();
        player.setNotify(true);
    } catch (const std::exception&) {
        player.close();
        player.setFileName(QString());
        return false;
    }
    code = trackCode(track);
    return true;
}

void MusicMenu::chooseNoMusicAfterFailure() {
    player.close();
    player.setFileName(QString());
    code = trackCode(NoMusicTrack);
    checkItem(NoMusicTrack);
}

void MusicMenu::handleEngineFailure() {
    if (code == trackCode(NoMusicTrack)) {
        return;
    }
    chooseNoMusicAfterFailure();
    Q_EMIT restoreFailed();
}

int MusicMenu::trackOf(const QObject* sender) const {
    const auto found = std::find(items.begin(), items.end(), sender);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void MusicMenu::checkItem(int track) {
    checkedTrack = track;
    showMarks();
}

void MusicMenu::showMarks() {
    for (int track = NoMusicTrack; track <= LastMusicTrack; ++track) {
        items[track]->setChecked(track == checkedTrack);
    }
}

} // namespace orbolith
