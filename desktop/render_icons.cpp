// Writes the game's icon into the hicolor icon theme's folder layout: the same drawing the window
// shows in its title bar, at each size a desktop asks for.
// Usage: orbolith-render-icons <theme folder> <icon name> <size>...
//        writes <theme folder>/<size>x<size>/apps/<icon name>.png for each size.

#include "forms/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <optional>

namespace {

std::optional<int> parseSize(const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
        return std::nullopt;
    }
    return size;
}

bool writeIcon(const QIcon& icon, const QDir& theme, const QString& name, int size) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!theme.mkpath(folder)) {
        return false;
    }
    // Drawn at a ratio of one whatever the screen settings of the build machine say.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (image.size() != QSize(size, size)) {
        return false;
    }
    return image.save(theme.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png")),
                      "PNG");
}

} // namespace

int main(int argc, char** argv) {
    // A build step: it never needs, nor waits for, a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QTextStream errors(stderr);
    if (args.size() < 4) {
        errors << "usage: orbolith-render-icons <theme folder> <icon name> <size>...\n";
        return 2;
    }
    const QDir theme(args[1]);
    const QIcon icon = orbolith::drawWindowIcon();
    for (const QString& text : args.mid(3)) {
        const std::optional<int> size = parseSize(text);
        if (!size) {
            errors << "not an icon size: " << text << '\n';
            return 2;
        }
        if (!writeIcon(icon, theme, args[2], *size)) {
            errors << "cannot write the " << text << " pixel icon into " << args[1] << '\n';
            return 1;
        }
    }
    return 0;
}
