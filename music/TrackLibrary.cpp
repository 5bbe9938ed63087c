/*
 * Converts between track numbers, two-digit codes and file names, and finds a track's file in an
 * ordered list of folders. standard() builds that list once; findTrack() checks the disk anew at
 * each call, so files added later are found.
 */
#include "music/TrackLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cassert>

#ifndef ORBOLITH_INSTALLED_MUSIC_DIR
#define ORBOLITH_INSTALLED_MUSIC_DIR "/usr/local/share/orbolith/music"
#endif

namespace orbolith {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Opening the file tests real read access, so findTrack() passes over an unreadable copy and tries
// the next folder.
bool isReadableFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

std::optional<int> parseTrackCode(std::string_view text) {
    if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) {
        return std::nullopt;
    }
    // "17" gives 1 * 10 + 7 = 17; "26" has two digits but exceeds the last track and is refused
    // below.
    const int track = (text[0] - '0') * 10 + (text[1] - '0');
    if (track > LastMusicTrack) {
        return std::nullopt;
    }
    return track;
}

std::string trackCode(int track) {
    assert(track >= NoMusicTrack && track <= LastMusicTrack);
    return {static_cast<char>('0' + track / 10), static_cast<char>('0' + track % 10)};
}

// Track 0 has no file, so callers, findTrack() included, must rule it out first.
QString trackFileName(int track) {
    assert(track > NoMusicTrack && track <= LastMusicTrack);
    return QString::fromStdString(trackCode(track)) + QStringLiteral(".mid");
}

TrackLibrary::TrackLibrary(QStringList folders) : places(std::move(folders)) {}

QString TrackLibrary::userMusicFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/orbolith/music");
}

TrackLibrary TrackLibrary::standard() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders;
    // Cleaning the path before comparing drops duplicates: for a program in /usr/local/bin, the
    // relative folder below becomes /usr/local/share/orbolith/music, the same as the default
    // installed folder, and is listed once. Empty folders, such as an unknown user data location,
    // are skipped.
    const auto add = [&folders](const QString& folder) {
        const QString clean = QDir::cleanPath(folder);
        if (!folder.isEmpty() && !folders.contains(clean)) {
            folders.append(clean);
        }
    };
    add(programFolder);
    add(userMusicFolder());
    if (!programFolder.isEmpty()) {
        add(programFolder + QStringLiteral("/../share/orbolith/music"));
    }
    add(QStringLiteral(ORBOLITH_INSTALLED_MUSIC_DIR));
    return TrackLibrary(folders);
}

std::optional<QString> TrackLibrary::findTrack(int track) const {
    const QString name = trackFileName(track);
    for (const QString& folder : places) {
        const QString path = QDir(folder).filePath(name);
        if (isReadableFile(path)) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace orbolith
