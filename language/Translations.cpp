#include "language/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace orbolith {

namespace {

std::string& spokenLanguage() {
    static std::string code;
    return code;
}

int& languageGeneration() {
    static int count = 0;
    return count;
}

// The program's folder, also before the application object exists.
QString programFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString catalogueName(const std::string& code) {
    return QStringLiteral("orbolith_") + QString::fromStdString(code);
}

bool loadFrom(QTranslator& translator, const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (translator.load(name, folder)) {
            return true;
        }
    }
    return false;
}

} // namespace

QStringList Translations::standardFolders() {
    const QString program = programFolder();
    return {program + QStringLiteral("/translations"),
            QDir::cleanPath(program + QStringLiteral("/../share/orbolith/translations"))};
}

Translations::Translations(QStringList searched) : folders(std::move(searched)) {}

Translations::~Translations() {
    removeInstalled();
}

void Translations::removeInstalled() {
    for (auto* translator : {game.get(), toolkit.get()}) {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
        }
    }
    game.reset();
    toolkit.reset();
    if (!current.empty()) {
        current.clear();
        spokenLanguage().clear();
        ++languageGeneration();
    }
}

bool Translations::apply(const std::string& code) {
    if (code == current) {
        return true; // English at every start in English: nothing to load, nothing to send
    }
    removeInstalled();
    bool found = true;
    if (!code.empty()) {
        if (folders.isEmpty()) {
            folders = standardFolders();
        }
        auto ours = std::make_unique<QTranslator>();
        found = loadFrom(*ours, catalogueName(code), folders);
        if (found) {
            auto qts = std::make_unique<QTranslator>();
            if (qts->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                toolkit = std::move(qts);
                QCoreApplication::installTranslator(toolkit.get());
            }
            game = std::move(ours);
            QCoreApplication::installTranslator(game.get());
            current = code;
            spokenLanguage() = code;
            ++languageGeneration();
        }
    }
    // The windows' LanguageChange events are posted: deliver them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return found;
}

std::string Translations::spoken() {
    return spokenLanguage();
}

int Translations::generation() {
    return languageGeneration();
}

LocaleEnvironment Translations::environment() {
    const auto read = [](const char* name) { return qEnvironmentVariable(name).toStdString(); };
    return {read("LANGUAGE"), read("LC_ALL"), read("LC_MESSAGES"), read("LANG")};
}

CommandLineTranslator::CommandLineTranslator(const std::string& code) {
    if (!code.empty()) {
        loaded = loadFrom(translator, catalogueName(code), Translations::standardFolders());
    }
}

std::string CommandLineTranslator::translate(const char* context, const char* source) const {
    if (loaded) {
        const QString text = translator.translate(context, source);
        if (!text.isEmpty()) {
            return text.toStdString();
        }
    }
    return source;
}

} // namespace orbolith
