#include "forms/RankingFormLink.h"

#include "forms/BuildSettings.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>

namespace orbolith {

namespace {

// Watches a box for the player's activation of it.
class ActivationFilter : public QObject {
public:
    // The box is the filter's parent, so the filter lives exactly as long as the box it watches.
    ActivationFilter(QLineEdit* box, std::function<QString()> currentCode)
        : QObject(box), currentCode_(std::move(currentCode)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        const bool enter = type == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) &&
                           static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
        if (enter || type == QEvent::MouseButtonDblClick) {
            sendCodeToRankingForm(static_cast<QWidget*>(parent()), currentCode_());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QString()> currentCode_;
};

} // namespace

namespace {

QUrl submissionUrl(const QString& webPage, const QString& field, const QString& value) {
    QUrl url(webPage);
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    url.setPath(path + QStringLiteral("submit"));
    QUrlQuery query;
    query.addQueryItem(field, value);
    url.setQuery(query);
    url.setFragment({});
    return url;
}

} // namespace

QUrl rankingFormUrl(const QString& webPage, const QString& code) {
    return submissionUrl(webPage, QStringLiteral("code"), code);
}

QUrl rankingReplayUrl(const QString& webPage, const QString& replay) {
    return submissionUrl(webPage, QStringLiteral("replay"), replay);
}

bool openRankingForm(const QString& code) {
    if (code.isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(rankingFormUrl(QString::fromUtf8(ContactWebPage), code));
}

void sendCodeToRankingForm(QWidget* parent, const QString& code) {
    if (!code.isEmpty() && !openRankingForm(code)) {
        showFormAddress(parent, rankingFormUrl(QString::fromUtf8(ContactWebPage), code));
    }
}

void sendReplayToRankingForm(QWidget* parent, const QString& replay) {
    if (replay.isEmpty()) {
        return;
    }
    const QUrl form = rankingReplayUrl(QString::fromUtf8(ContactWebPage), replay);
    if (!QDesktopServices::openUrl(form)) {
        showFormAddress(parent, form, replay);
    }
}

QDialog* showFormAddress(QWidget* parent, const QUrl& form, const QString& replay) {
    auto* dialog = new QDialog(parent != nullptr ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("dlgFormAddress"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QCoreApplication::translate("RankingFormLink", "Orbolith"));
    auto* layout = new QVBoxLayout(dialog);
    auto* note = new QLabel(
        replay.isEmpty()
            ? QCoreApplication::translate(
                  "RankingFormLink",
                  "No web browser could be opened. Copy this address, with your "
                  "validation code in it, into your browser to reach the ranking's form:")
            : QCoreApplication::translate(
                  "RankingFormLink",
                  "No web browser could be opened. Copy this address, with your game's "
                  "replay in it, into your browser to reach the ranking's form, or copy "
                  "the replay below and paste it into the form:"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* address = new QLineEdit(form.toString(QUrl::FullyEncoded));
    address->setObjectName(QStringLiteral("txtFormAddress"));
    address->setReadOnly(true);
    address->setMinimumWidth(address->fontMetrics().averageCharWidth() * 60);
    address->selectAll();
    layout->addWidget(address);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    if (!replay.isEmpty()) {
        auto* replayBox = new QLineEdit(replay);
        replayBox->setObjectName(QStringLiteral("txtReplay"));
        replayBox->setReadOnly(true);
        layout->addWidget(replayBox);
        QPushButton* copyReplay =
            buttons->addButton(QCoreApplication::translate("RankingFormLink", "Copy &Replay"),
                               QDialogButtonBox::ActionRole);
        copyReplay->setObjectName(QStringLiteral("cmdCopyReplay"));
        QObject::connect(copyReplay, &QPushButton::clicked, dialog,
                         [replay] { QGuiApplication::clipboard()->setText(replay); });
    }
    QPushButton* copy =
        buttons->addButton(QCoreApplication::translate("RankingFormLink", "&Copy Address"),
                           QDialogButtonBox::AcceptRole);
    copy->setObjectName(QStringLiteral("cmdCopyAddress"));
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, address] {
        QGuiApplication::clipboard()->setText(address->text());
        dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    address->setFocus();
    dialog->open();
    return dialog;
}

void addSendCodeMenu(QWidget* owner, std::function<QMenu*()> standardMenu,
                     std::function<QString()> currentCode, std::function<void(QMenu*)> moreItems) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, owner,
                     [owner, standardMenu = std::move(standardMenu),
                      currentCode = std::move(currentCode),
                      moreItems = std::move(moreItems)](const QPoint& where) {
                         QMenu* menu = standardMenu ? standardMenu() : new QMenu(owner);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         if (!menu->isEmpty()) {
                             menu->addSeparator();
                         }
                         const QString code = currentCode();
                         QAction* send = menu->addAction(
                             QCoreApplication::translate("RankingFormLink", SendCodeInBrowserText));
                         send->setObjectName(QStringLiteral("actSendCode"));
                         send->setEnabled(!code.isEmpty());
                         QObject::connect(send, &QAction::triggered, owner,
                                          [owner, code] { sendCodeToRankingForm(owner, code); });
                         if (moreItems) {
                             moreItems(menu);
                         }
                         // A scroll area reports the place in its viewport's coordinates.
                         const auto* area = qobject_cast<QAbstractScrollArea*>(owner);
                         const QWidget* from = area != nullptr ? area->viewport() : owner;
                         menu->popup(from->mapToGlobal(where));
                     });
}

// Call this once per box: each call installs another filter, and each filter would open the form.
void openFormOnActivation(QLineEdit* box, std::function<QString()> currentCode) {
    box->installEventFilter(new ActivationFilter(box, std::move(currentCode)));
}

} // namespace orbolith
