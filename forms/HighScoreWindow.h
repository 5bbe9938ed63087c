#pragma once

// The high-score window: the top-10 table of all players and one profile's best game at a time.
// Players switch between the eight profiles, rename the shown one, and copy its validation code.
// Every way out (title-bar close, Esc, Alt+F4) is the close that saves; a blank name refuses it.

#include "forms/HighScoreWindowDesign.h"
#include "forms/WindowZoom.h"
#include "platform/WindowPlacement.h"
#include "session/RecordBook.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <string>

namespace orbolith {

class HighScoreWindow : public QDialog {
    Q_OBJECT

public:
    // `records` are the session's, lent by the program entry; they must outlive the window. The
    // close keeps the names there, and the session tells the other windows.
    explicit HighScoreWindow(RecordBook& records, QWidget* parent = nullptr);
    ~HighScoreWindow() override;

    HighScoreWindow(const HighScoreWindow&) = delete;
    HighScoreWindow& operator=(const HighScoreWindow&) = delete;

    // What the game window hands over before each showing: the profile to show first and its
    // background picture. Without a picture the window draws the same one at the showing.
    void setViewedUser(int profile);
    void setBackgroundPicture(const QPixmap& picture);
    // The zoom (percent) the window shows at from its next showing, as the game window's; the
    // background picture given must be drawn at it.
    void setZoom(int percent) { zoom = percent; }
    // The game window's high-contrast choice, for the next showing.
    void setHighContrast(bool on) { highContrast = on; }

    [[nodiscard]] int shownProfile() const { return shownUser; }
    // The profile names as this window holds them until its close saves them.
    [[nodiscard]] const std::array<std::string, ProfileSlots>& profileNames() const {
        return names;
    }

    // The design's handlers.
    void FormShow();
    void showBest(int profile);
    void UserClick(int profile);    // the click of cmdUser1 ... cmdUser8
    void renameShownProfile();      // txtNameChange
    void copyBestCode();            // cmdCopyClick
    [[nodiscard]] bool FormClose(); // saves the names and place; false when refused

    // Every way out of the dialog comes here: closes only when FormClose accepts.
    void done(int result) override;
    // Each showing reads the store before the window reaches the screen, so that it is seen at
    // its restored place at once; the first also builds the controls.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void FormCreate();
    // The name of the profile's button, as the player typed it.
    void showButtonName(int profile);
    void refuseBlankName();
    [[nodiscard]] bool nameIsBlank() const;
    // A short note beside the Copy button that the code is on the clipboard.
    void showCopiedSign();
    // The Copy button's context menu sends the shown profile's code to the ranking's form.
    void connectRankingForm();
    // The stored code of the shown profile's best game, as the store reads it now.
    [[nodiscard]] std::string shownBestCode();
    // The ten rows of the table, as read at the showing.
    void showTopTen(const TopTenTable& table);
    // The profile's button, name and best game, as read.
    void showBestGame(int profile, const BestGame& best);

    HighScoreWindowDesign design;
    int shownUser = 0;
    int viewedUser = 0;
    RecordBook& records;                         // open from each showing to its accepted close
    std::array<std::string, ProfileSlots> names; // the buttons show them; the close saves them
    QPixmap backgroundPicture;
    WindowZoom windowZoom;
    int zoom = UnzoomedPercent;
    bool highContrast = false;
    FramePlacement placement; // the window's frame on the desktop
};

} // namespace orbolith
