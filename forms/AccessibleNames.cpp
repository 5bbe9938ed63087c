#include "forms/AccessibleNames.h"

#include "forms/BoardOverlay.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "platform/Widgets.h"
#include "session/GameSession.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <utility>

namespace orbolith {

namespace {

// The shapes in the order of the orientation table, each with where its anchor ball sits.
constexpr const char* NameTexts = "AccessibleNames"; // the catalogues' context

struct ShapeWords {
    const char* name;
    const char* anchor;
};
constexpr std::array<ShapeWords, ShapeCount> Shapes = {{
    {QT_TRANSLATE_NOOP("AccessibleNames", "I, a bar of four"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball at the left or top end")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "O, a square of four"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball at the top left")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "L"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball at the corner")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "J"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball at the corner")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "T"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball in the middle")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "S"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball on the left of the upper pair")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "Z"),
     QT_TRANSLATE_NOOP("AccessibleNames", "blue anchor ball on the right of the upper pair")},
}};

constexpr std::array<const char*, 4> Turns = {
    QT_TRANSLATE_NOOP("AccessibleNames", "not turned"),
    QT_TRANSLATE_NOOP("AccessibleNames", "a quarter turn clockwise"),
    QT_TRANSLATE_NOOP("AccessibleNames", "a half turn"),
    QT_TRANSLATE_NOOP("AccessibleNames", "a quarter turn counter-clockwise"),
};

QWidget* cellWidget(const GameWindowDesign& design, int col, int row) {
    return design.cellViews[col][row]->parentWidget(); // the cell's panel
}

QString text(const char* source) {
    return QCoreApplication::translate(NameTexts, source);
}

// The three words of a cell's contents in the language spoken, looked up once a language: the
// 64 names are made whenever the board changes.
struct CellWords {
    int generation = -1;
    QString empty, ball, stone;
};

const CellWords& cellWords() {
    static CellWords words;
    if (words.generation != Translations::generation()) {
        words = {Translations::generation(), text(QT_TRANSLATE_NOOP("AccessibleNames", ", empty")),
                 text(QT_TRANSLATE_NOOP("AccessibleNames", ", red ball")),
                 text(QT_TRANSLATE_NOOP("AccessibleNames", ", stone"))};
    }
    return words;
}

} // namespace

// Both numbers must be 0 to 7: they are added to the letter A and the digit 1 unchecked, so 3 and
// 4 give "D5".
QString cellPlaceName(int col, int row) {
    const std::array<QChar, 2> place = {QChar(u'A' + col), QChar(u'1' + row)};
    return QString(place.data(), 2);
}

// Built by hand: the 64 names are made whenever the board changes, where formatting would show.
QString cellAccessibleName(int col, int row, std::int16_t contents) {
    const CellWords& words = cellWords();
    const QString& what = contents == CellEmpty  ? words.empty
                          : contents == CellBall ? words.ball
                                                 : words.stone;
    QString name;
    name.reserve(2 + what.size());
    name += QChar(u'A' + col);
    name += QChar(u'1' + row);
    name += what;
    return name;
}

QString pieceAccessibleName(const Piece& piece) {
    const int orientation = piece.orientation();
    if (orientation < 0 || orientation >= OrientationCount) {
        return text(QT_TRANSLATE_NOOP("AccessibleNames", "Next piece"));
    }
    const ShapeWords& shape = Shapes[static_cast<std::size_t>(orientation / 4)];
    return text(QT_TRANSLATE_NOOP("AccessibleNames", "Next piece: %1, %2, %3"))
        .arg(text(shape.name), text(Turns[static_cast<std::size_t>(orientation % 4)]),
             text(shape.anchor));
}

QString landingDescription(const Landing& landing) {
    if (!landing.fits) {
        return text(QT_TRANSLATE_NOOP("AccessibleNames", "the piece does not fit here"));
    }
    if (landing.clears.count == 0) {
        return text(QT_TRANSLATE_NOOP("AccessibleNames", "the piece fits here"));
    }
    return countedText(
        NameTexts, "the piece fits here and clears %n square",
        QT_TRANSLATE_N_NOOP("AccessibleNames", "the piece fits here and clears %n squares"),
        landing.clears.count);
}

void nameFixedControls(const GameWindowDesign& design) {
    design.boardFrame->setAccessibleName(text(QT_TRANSLATE_NOOP("AccessibleNames", "Board")));
    design.statusPanel->setAccessibleName(text(QT_TRANSLATE_NOOP("AccessibleNames", "Status")));
    const LowerArea& lower = design.lowerArea();
    lower.validationCodeBox->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Validation code")));
    lower.messengerAddressBox->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Messenger address")));
    lower.emailAddressBox->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "E-mail address")));
    lower.webPageAddressBox->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Web page address")));
}

void nameCells(const GameWindowDesign& design, const Board& board) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            // Qt reports the change to assistive tools, and only a real change.
            cellWidget(design, col, row)
                ->setAccessibleName(cellAccessibleName(col, row, board.cells[col][row]));
        }
    }
}

void namePreview(const GameWindowDesign& design, const Piece& piece) {
    design.previewPanel->setAccessibleName(pieceAccessibleName(piece));
}

void nameStatus(const GameWindowDesign& design) {
    design.levelLabel->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Level: %1")).arg(design.levelLabel->text()));
    design.scoreLabel->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Score: %1")).arg(design.scoreLabel->text()));
    const QString pieces = text(QT_TRANSLATE_NOOP("AccessibleNames", "Pieces left: %1"))
                               .arg(design.piecesLabel->text());
    design.piecesLabel->setAccessibleName(pieces);
    design.piecesCaption->setAccessibleName(pieces);
}

void nameLevel(const GameWindowDesign& design, int level) {
    design.levelLabel->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Level: %1")).arg(level));
}

void nameScore(const GameWindowDesign& design, int score) {
    design.scoreLabel->setAccessibleName(
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Score: %1")).arg(score));
}

void namePiecesLeft(const GameWindowDesign& design, int piecesLeft) {
    const QString pieces =
        text(QT_TRANSLATE_NOOP("AccessibleNames", "Pieces left: %1")).arg(piecesLeft);
    design.piecesLabel->setAccessibleName(pieces);
    design.piecesCaption->setAccessibleName(pieces);
}

void describeCursorCell(const GameWindowDesign& design, BoxCell cell,
                        const std::optional<LandingMarks>& marks) {
    cellWidget(design, cell.col, cell.row)
        ->setAccessibleDescription(marks ? landingDescription(marks->landing) : QString());
}

void focusCursorCell(const GameWindowDesign& design, BoxCell cell) {
    QAccessibleEvent focus(cellWidget(design, cell.col, cell.row), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// If accessibility is already active, the callback runs inside the constructor, so everything it
// uses must be ready before the watch is created.
AssistiveToolsWatch::AssistiveToolsWatch(std::function<void()> nameEverything)
    : nameAll(std::move(nameEverything)), running(QAccessible::isActive()) {
    QAccessible::installActivationObserver(this);
    if (running) {
        nameAll();
    }
}

// Qt holds a plain pointer to the observer, which must be withdrawn before the object is gone.
AssistiveToolsWatch::~AssistiveToolsWatch() {
    QAccessible::removeActivationObserver(this);
}

// Qt tells the observers when a tool turns accessibility on or off. Some platforms (the headless
// one among them) have no bridge whose state isActive() could report, so the state told here is
// the one kept.
void AssistiveToolsWatch::accessibilityActiveChanged(bool active) {
    // Worked out before the old state is overwritten, so a repeated "on" does not name everything
    // again. The new state is stored before the callback runs, so toolsRunning() already answers
    // true inside it. Turning off leaves the names in place.
    const bool turnedOn = active && !running;
    running = active;
    if (turnedOn) {
        nameAll();
    }
}

AccessibleGameNames::AccessibleGameNames(const GameWindowDesign& design, const GameSession& session,
                                         QObject& context) {
    // The session's start, which comes after the window's making, shows the game through the
    // signals below, which rename only while a tool runs.
    nameAll = [&design, &session] {
        nameFixedControls(design);
        nameCells(design, session.state().board);
        nameStatus(design);
        namePreview(design, session.state().piece);
    };
    tools = std::make_unique<AssistiveToolsWatch>(nameAll);
    AssistiveToolsWatch* watch = tools.get();
    const auto cells = [&design, &session, watch] {
        if (watch->toolsRunning()) {
            nameCells(design, session.state().board);
        }
    };
    const auto status = [&design, watch](void (*name)(const GameWindowDesign&, int)) {
        return [&design, watch, name](int value) {
            if (watch->toolsRunning()) {
                name(design, value);
            }
        };
    };
    QObject::connect(&session, &GameSession::boardChanged, &context, cells);
    QObject::connect(&session, &GameSession::piecePlaced, &context, cells);
    QObject::connect(&session, &GameSession::cellsReset, &context, cells);
    QObject::connect(&session, &GameSession::pieceChanged, &context, [&design, &session, watch] {
        if (watch->toolsRunning()) {
            namePreview(design, session.state().piece);
        }
    });
    QObject::connect(&session, &GameSession::scoreShown, &context, status(nameScore));
    QObject::connect(&session, &GameSession::piecesLeftShown, &context, status(namePiecesLeft));
    QObject::connect(&session, &GameSession::levelShown, &context, status(nameLevel));
}

AccessibleGameNames::~AccessibleGameNames() = default;

void AccessibleGameNames::renameInLanguage() {
    if (tools->toolsRunning()) {
        nameAll();
    }
}

} // namespace orbolith
