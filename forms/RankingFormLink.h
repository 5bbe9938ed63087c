#pragma once

// The way from a validation code to the all-time ranking's submission form: the game hands the
// form's address, with the code in it, to the desktop (which opens the player's web browser) and
// opens no network connection itself. The address holds the code and nothing else; the player
// types a name on the form.

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QLineEdit;
class QMenu;
class QWidget;

namespace orbolith {

// The text of the menu item that opens the form.
inline constexpr const char* SendCodeInBrowserText =
    QT_TRANSLATE_NOOP("RankingFormLink", "Send Code in Web Browser");

// "<webPage>/submit?code=<code>", whether or not the web page ends in a slash or names a folder.
[[nodiscard]] QUrl rankingFormUrl(const QString& webPage, const QString& code);
// "<webPage>/submit?replay=<replay text>", the same form for a whole game.
[[nodiscard]] QUrl rankingReplayUrl(const QString& webPage, const QString& replay);

// Hands the form of the build's web page (ORBOLITH_WEB_PAGE) with `code` to the desktop. Does
// nothing for an empty code; false when nothing was opened.
bool openRankingForm(const QString& code);

// Sends `code` to the form as openRankingForm does; when no browser could be opened, tells the
// player so in a window over `parent` that shows the form's address, selected, to copy by hand
// or with its Copy Address button.
void sendCodeToRankingForm(QWidget* parent, const QString& code);

// Sends a finished game's replay to the form of the build's web page, as sendCodeToRankingForm
// sends a code; when no browser could be opened, the window that says so offers the form's
// address and the replay itself to copy. Nothing for an empty replay.
void sendReplayToRankingForm(QWidget* parent, const QString& replay);

// The window that offers the address of a form no browser opened (non-modal to the program,
// modal to `parent`'s window; it deletes itself when closed), and with a game's replay, the
// replay too, with a button of its own to copy it.
QDialog* showFormAddress(QWidget* parent, const QUrl& form, const QString& replay = {});

// Gives `owner` a context menu: the standard one `standardMenu` makes (or none), then the item
// that sends the code `currentCode` returns, enabled only while there is one, then whatever
// `moreItems` adds (nothing when empty).
void addSendCodeMenu(QWidget* owner, std::function<QMenu*()> standardMenu,
                     std::function<QString()> currentCode,
                     std::function<void(QMenu*)> moreItems = {});

// Opens the form with the code `currentCode` returns when the player activates `box`: Enter in
// it, or a double click. Nothing happens while there is no code; the box keeps its own handling.
void openFormOnActivation(QLineEdit* box, std::function<QString()> currentCode);

} // namespace orbolith
