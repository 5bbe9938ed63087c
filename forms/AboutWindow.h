#pragma once

// The About window: the program's picture, name, version and maker, closed with OK or Esc.

#include "forms/WindowZoom.h"

#include <QDialog>

namespace orbolith {

class ImageView;

class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The zoom (percent) the window shows at from its next showing, as the game window's, or the
    // largest step up to it at which it fits on its screen.
    void setZoom(int percent) { zoom = percent; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The controls, the picture and the size at the zoom, the window in the middle of its screen.
    void showZoom(int percent);

    ImageView* programPicture = nullptr; // ProgramIcon
    bool shownBefore = false;
    WindowZoom windowZoom;
    int zoom = 100;
    int zoomShown = 100;
};

} // namespace orbolith
