#pragma once

#include <QString>

class QWidget;

namespace orbolith {

// Stands in for the system help viewer: one window of its own, outside the game's modal flow.
// Help files are HTML pages compiled into the program under :/help/, found by the help file's
// base name ("orbil.hlp" -> ":/help/orbil.html"); in another language the page of that language
// (":/help/de/orbil.html"), when there is one. An open help window follows a change of language.
class HelpViewer {
public:
    // Shows the contents page of the help file, whatever page was shown before.
    static void showContents(QWidget* owner, const QString& helpFile);
    // The zoom (percent) of the game's windows: the help's text follows the application's font,
    // and its window's size follows this, at once when it is open, within nine tenths of its
    // screen.
    static void setZoom(int percent);
    // The resource path a help file name maps to, in the language spoken now.
    [[nodiscard]] static QString pagePath(const QString& helpFile);
};

} // namespace orbolith
