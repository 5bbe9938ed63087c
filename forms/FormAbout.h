#pragma once

// The About window: the program's picture, name, version and maker, closed with OK or Esc.

#include <QDialog>

namespace orbolith {

class ImageView;

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    ImageView* programPicture = nullptr; // ProgramIcon
    bool shownBefore = false;
};

} // namespace orbolith
