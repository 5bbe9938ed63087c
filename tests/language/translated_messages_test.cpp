// The settings store's messages in the language spoken when the game shows them: made by the
// store without Qt, translated by the message box that tells them; in English word for word as
// the game has always said them.

#include "TranslatedWindowTest.h"

#include "forms/PlayerMessages.h"

#include <QDir>
#include <QFile>

namespace orbolith::testing {
namespace {

class TranslatedMessages : public TranslatedWindows {
protected:
    // What the player is told when the game starts on a file that is no settings file.
    QString toldAtStartOn(const QString& name) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a settings file");
        file.close();
        const ModalAnswerer answerer;
        const SettingsAccess other(StoreFile{QFile::encodeName(path).toStdString(), true},
                                   tellInMessageBox());
        EXPECT_EQ(answerer.seen().size(), 1U);
        return answerer.seen().empty() ? QString() : answerer.seen().front().text;
    }

    QTemporaryDir folder;
};

TEST_F(TranslatedMessages, aSettingsFileThatCannotBeUsedIsToldInTheLanguageSpoken) {
    choose("mnuLanguage_de");
    const QString german = toldAtStartOn(QStringLiteral("de.db"));
    const QString path = QDir::toNativeSeparators(folder.filePath(QStringLiteral("de.db")));
    EXPECT_TRUE(german.startsWith(
        QStringLiteral("Orbolith kann seine Einstellungsdatei %1 nicht verwenden:\n").arg(path)))
        << german.toStdString();
    EXPECT_TRUE(german.endsWith(QStringLiteral(
        "\n\nDu kannst mit den bisher gelesenen Namen und Punkten weiterspielen, aber neue "
        "Ergebnisse, Namen und Einstellungen werden nicht gespeichert, bis sich die Datei wieder "
        "verwenden lässt.")))
        << german.toStdString();

    choose("mnuLanguage_en");
    const QString english = toldAtStartOn(QStringLiteral("en.db"));
    EXPECT_TRUE(english.startsWith(
        QStringLiteral("Orbolith cannot use its settings file %1:\n")
            .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("en.db"))))));
    EXPECT_TRUE(english.endsWith(QStringLiteral(
        "\n\nYou can play on with the names and scores read so far, but new results, names and "
        "settings will not be kept until the file can be used again.")))
        << english.toStdString();
}

} // namespace
} // namespace orbolith::testing
