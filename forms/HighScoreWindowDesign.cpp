#include "forms/HighScoreWindowDesign.h"

#include "forms/BuildSettings.h"
#include "forms/DesignMeasures.h"
#include "language/TranslatedText.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "scores/StoredText.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orbolith {

namespace {

enum class Parent { Profiles, TopTen, Invitation };

struct FixedText {
    const char* name;
    Parent parent;
    const char* text;
    QRect geometry;
    bool bold;
    Qt::Alignment alignment;
};

// The texts nobody changes. The long lines of the invitation are one pixel smaller than the
// rest, so that they fit their boxes.
const FixedText FixedTexts[] = {
    {"Label1",
     Parent::Profiles,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Best Game:"),
     {49, 152, 70, 13},
     true,
     Qt::AlignLeft},
    {"Label2",
     Parent::Profiles,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Score"),
     {13, 176, 40, 13},
     true,
     Qt::AlignLeft},
    {"Label3",
     Parent::Profiles,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Level"),
     {62, 176, 36, 13},
     true,
     Qt::AlignLeft},
    {"Label4",
     Parent::Profiles,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Pieces"),
     {110, 176, 44, 13},
     true,
     Qt::AlignLeft},
    {"Label5",
     Parent::TopTen,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Top 10"),
     {61, 5, 45, 13},
     true,
     Qt::AlignLeft},
    {"Label6",
     Parent::TopTen,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Name"),
     {8, 29, 40, 13},
     true,
     Qt::AlignLeft},
    {"Label7",
     Parent::TopTen,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Score"),
     {80, 29, 40, 13},
     true,
     Qt::AlignLeft},
    {"Label8",
     Parent::TopTen,
     QT_TRANSLATE_NOOP("HighScoreWindow", "L"),
     {128, 29, 10, 13},
     true,
     Qt::AlignLeft},
    {"Label9",
     Parent::TopTen,
     QT_TRANSLATE_NOOP("HighScoreWindow", "P"),
     {146, 29, 10, 13},
     true,
     Qt::AlignLeft},
    {"Label10",
     Parent::Invitation,
     QT_TRANSLATE_NOOP("HighScoreWindow",
                       "If you wish to be listed among the all-time world leaders on the"),
     {8, 6, 310, 13},
     false,
     Qt::AlignHCenter},
    {"Label11",
     Parent::Invitation,
     QT_TRANSLATE_NOOP("HighScoreWindow",
                       " official Orbolith web page, send your Validation Code to:"),
     {8, 22, 310, 13},
     false,
     Qt::AlignHCenter},
    {"Label12",
     Parent::Invitation,
     QT_TRANSLATE_NOOP("HighScoreWindow", "or"),
     {131, 40, 62, 21},
     false,
     Qt::AlignHCenter},
    {"Label13",
     Parent::Invitation,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Hit the \"Copy Code to Clipboard\" button and then hit "
                                          "Control-V to paste it in a message."),
     {22, 70, 283, 27},
     false,
     Qt::AlignHCenter},
    {"Label14",
     Parent::Invitation,
     QT_TRANSLATE_NOOP("HighScoreWindow", "Official Orbolith web page located at:"),
     {8, 108, 310, 13},
     false,
     Qt::AlignHCenter},
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  const QFont& font, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText); // stored names are shown as text, never as markup
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false); // Enter in the name edit presses nothing, as in the design
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFont(windowFont());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    edit->setCursorPosition(0);
    return edit;
}

QLineEdit* makeContactEdit(QWidget* parent, const QString& name, const char* text,
                           const QRect& geometry) {
    QLineEdit* edit = makeEdit(parent, name, QString::fromUtf8(text), geometry);
    edit->setReadOnly(true);
    return edit;
}

void buildProfileArea(Panel* panel, HighScoreWindowDesign& design) {
    for (int n = 0; n < ProfileSlots; ++n) {
        design.userButtons[static_cast<std::size_t>(n)] = makeButton(
            panel, QStringLiteral("cmdUser%1").arg(n + 1), QStringLiteral("User %1").arg(n + 1),
            QRect(2 + 80 * (n % 2), 2 + 26 * (n / 2), 79, 25));
    }
    design.nameEdit = makeEdit(panel, QStringLiteral("txtName"), QString(), QRect(33, 120, 97, 21));
    design.nameEdit->setMaxLength(static_cast<int>(NameLength));
    const QFont font = windowFont();
    design.scoreLabel = makeLabel(panel, QStringLiteral("lblScore"), QStringLiteral("0"),
                                  QRect(2, 200, 57, 13), font, Qt::AlignHCenter);
    design.levelLabel = makeLabel(panel, QStringLiteral("lblLevel"), QStringLiteral("0"),
                                  QRect(62, 200, 32, 13), font, Qt::AlignHCenter);
    design.piecesLabel = makeLabel(panel, QStringLiteral("lblPieces"), QStringLiteral("0"),
                                   QRect(114, 200, 30, 13), font, Qt::AlignHCenter);
    design.copyButton =
        makeButton(panel, QStringLiteral("cmdCopy"), QString(), QRect(2, 228, 159, 25));
    setSourceText(design.copyButton, "HighScoreWindow",
                  QT_TRANSLATE_NOOP("HighScoreWindow", "Copy Code to Clipboard"));
}

void buildTopTen(Panel* panel, HighScoreWindowDesign& design) {
    static constexpr std::array<int, TopTenRows> RowTops = {53,  73,  92,  112, 131,
                                                            151, 170, 190, 209, 229};
    const QFont font = windowFont();
    const Qt::Alignment right = Qt::AlignRight;
    for (std::size_t i = 0; i < RowTops.size(); ++i) {
        const int y = RowTops[i];
        const QString digit = QString::number(i);
        design.topNameLabels[i] =
            makeLabel(panel, QStringLiteral("lblTopName") + digit, QStringLiteral("Name"),
                      QRect(8, y, 60, 13), font, Qt::AlignLeft);
        // Two pixels wider to the left than the classic layout, so seven digits fit this face.
        design.topScoreLabels[i] =
            makeLabel(panel, QStringLiteral("lblTopScore") + digit, QStringLiteral("0"),
                      QRect(70, y, 44, 13), font, right);
        design.topLevelLabels[i] =
            makeLabel(panel, QStringLiteral("lblTopLevel") + digit, QStringLiteral("0"),
                      QRect(121, y, 15, 13), font, right);
        design.topPiecesLabels[i] =
            makeLabel(panel, QStringLiteral("lblTopPieces") + digit, QStringLiteral("0"),
                      QRect(140, y, 15, 13), font, right);
    }
}

void buildInvitation(Panel* panel) {
    makeContactEdit(panel, QStringLiteral("Edit1"), ContactMessenger, QRect(10, 40, 122, 21));
    makeContactEdit(panel, QStringLiteral("Edit2"), ContactEmail, QRect(194, 40, 122, 21));
    makeContactEdit(panel, QStringLiteral("Edit3"), ContactWebPage, QRect(51, 127, 225, 21));
}

void addFixedTexts(const std::array<Panel*, 3>& parents) {
    for (const FixedText& fixed : FixedTexts) {
        const bool invitation = fixed.parent == Parent::Invitation;
        const QFont font = windowFont(invitation ? NoteTextPixels : SmallTextPixels, fixed.bold);
        QLabel* label = makeLabel(parents[static_cast<std::size_t>(fixed.parent)],
                                  QString::fromLatin1(fixed.name), QString(), fixed.geometry, font,
                                  fixed.alignment);
        setSourceText(label, "HighScoreWindow", fixed.text);
        label->setWordWrap(fixed.geometry.height() > 21);
    }
}

void setTabOrder(QDialog& window, const HighScoreWindowDesign& design) {
    QWidget* previous = design.userButtons[0];
    const auto follow = [&](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (std::size_t n = 1; n < design.userButtons.size(); ++n) {
        follow(design.userButtons[n]);
    }
    follow(design.nameEdit);
    follow(design.copyButton);
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        follow(window.findChild<QLineEdit*>(QString::fromLatin1(name)));
    }
}

} // namespace

void setupHighsWindow(QDialog& window) {
    window.setObjectName(QStringLiteral("frmHighs"));
    setSourceText(&window, "HighScoreWindow",
                  QT_TRANSLATE_NOOP("HighScoreWindow", "Orbolith - High Scores"));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFont(windowFont());
    window.setFixedSize(HighsClientWidth, HighsClientHeight);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Silver);
    window.setPalette(palette);
}

void setupHighsControls(QDialog& window, HighScoreWindowDesign& design) {
    design.backPanel = new Panel(&window, QStringLiteral("Panel3"),
                                 QRect(0, 0, HighsClientWidth, HighsClientHeight),
                                 {Bevel::Raised, Bevel::None, 1});
    design.background = new ImageView(design.backPanel, QStringLiteral("imgBack"),
                                      QRect(1, 1, HighsClientWidth - 2, HighsClientHeight - 2));
    design.background->setStretch(false);
    auto* highs = new Panel(design.backPanel, QStringLiteral("pnlHighs"), QRect(8, 8, 330, 417),
                            {Bevel::None, Bevel::Lowered, 2});
    const BevelStyle lowered{Bevel::Lowered, Bevel::None, 2};
    auto* profiles = new Panel(highs, QStringLiteral("Panel67"), QRect(2, 2, 163, 255), lowered);
    auto* topTen = new Panel(highs, QStringLiteral("Panel1"), QRect(165, 2, 163, 255), lowered);
    auto* invitation = new Panel(highs, QStringLiteral("Panel2"), QRect(2, 257, 326, 158), lowered);

    buildProfileArea(profiles, design);
    buildTopTen(topTen, design);
    buildInvitation(invitation);
    addFixedTexts({profiles, topTen, invitation});
    setTabOrder(window, design);
}

} // namespace orbolith
