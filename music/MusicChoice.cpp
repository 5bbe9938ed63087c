#include "music/MusicChoice.h"

#include <QDir>
#include <QStringList>

#include <exception>

namespace orbolith {

MusicChoice::MusicChoice(MusicPlayer& musicPlayer, TrackLibrary trackLibrary, QObject* parent)
    : QObject(parent), player(musicPlayer), library(std::move(trackLibrary)) {
    connect(&player, &MusicPlayer::notified, this, &MusicChoice::MPBackNotify);
    connect(&player, &MusicPlayer::engineFailed, this, &MusicChoice::handleEngineFailure);
}

void MusicChoice::chooseNoMusic() {
    if (chosen == NoMusicTrack) {
        return;
    }
    // Cleared before the stop, so that the Aborted notice queued for the running play finds no
    // music chosen and is ignored.
    setChosen(NoMusicTrack);
    player.setNotify(false);
    if (player.mode() != MusicPlayer::Mode::NotReady) {
        player.stop();
    }
    player.setFileName(QString());
    player.setNotify(true);
}

void MusicChoice::chooseTrack(int track) {
    if (track <= NoMusicTrack || track > LastMusicTrack) {
        chooseNoMusic();
        return;
    }
    if (track == chosen) {
        return; // the track goes on playing undisturbed
    }
    try {
        const std::optional<QString> path = library.findTrack(track);
        if (!path) {
            QStringList folders;
            for (const QString& folder : library.folders()) {
                folders.append(QDir::toNativeSeparators(folder));
            }
            throw MusicError(musicMessage(
                QT_TRANSLATE_NOOP("MusicMessages",
                                  "Cannot play \"%1\": the file is in none of the music folders "
                                  "(%2)."),
                {plainValue(trackFileName(track).toStdString()),
                 plainValue(folders.join(QStringLiteral(", ")).toStdString())}));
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
    setChosen(track);
}

void MusicChoice::MPBackNotify(const MusicPlayer::Notice& notice) {
    if (chosen == NoMusicTrack) {
        return;
    }
    // A late notice of a track that was stopped or replaced since is not current.
    if (player.isCurrent(notice) && player.mode() == MusicPlayer::Mode::Stopped) {
        // If open was command 5 and play 6, the end notice carries 6, still the last command; this
        // replay becomes 7 and starts from the beginning.
        player.play();
    }
    player.setNotify(true);
}

bool MusicChoice::restoreMusic(const std::optional<std::string>& storedSound) {
    chosen = NoMusicTrack;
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
    Q_EMIT trackChanged(chosen);
    return failed;
}

bool MusicChoice::startRestoredTrack(int track) {
    const std::optional<QString> path = library.findTrack(track);
    if (!path) {
        return true; // no music this time, which is no failure: nothing is written now
    }
    try {
        player.setFileName(*path);
        // A synthesizer failure on the worker thread reaches handleEngineFailure() after this
        // method has returned true.
        player.open(MusicPlayer::EngineStart::InBackground);
        player.play();
        player.setNotify(true);
    } catch (const std::exception&) {
        player.close();
        player.setFileName(QString());
        return false;
    }
    // Set without a signal, because restoreMusic() emits trackChanged once for every outcome.
    chosen = track;
    return true;
}

void MusicChoice::chooseNoMusicAfterFailure() {
    // Unlike stop(), close() does not throw when the failure left no track open.
    player.close();
    player.setFileName(QString());
    setChosen(NoMusicTrack);
}

void MusicChoice::handleEngineFailure() {
    if (chosen == NoMusicTrack) {
        return;
    }
    chooseNoMusicAfterFailure();
    Q_EMIT restoreFailed();
}

void MusicChoice::setChosen(int track) {
    chosen = track;
    Q_EMIT trackChanged(track);
}

} // namespace orbolith
