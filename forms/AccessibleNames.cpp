#include "forms/AccessibleNames.h"

#include "forms/BoardOverlay.h"
#include "platform/Widgets.h"
#include "session/GameSession.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <utility>

namespace orbolith {

namespace {

// The shapes in the order of the orientation table, each with where its anchor ball sits.
struct ShapeWords {
    const char* name;
    const char* anchor;
};
constexpr std::array<ShapeWords, ShapeCount> Shapes = {{
    {"I, a bar of four", "blue anchor ball at the left or top end"},
    {"O, a square of four", "blue anchor ball at the top left"},
    {"L", "blue anchor ball at the corner"},
    {"J", "blue anchor ball at the corner"},
    {"T", "blue anchor ball in the middle"},
    {"S", "blue anchor ball on the left of the upper pair"},
    {"Z", "blue anchor ball on the right of the upper pair"},
}};

constexpr std::array<const char*, 4> Turns = {
    "not turned",
    "a quarter turn clockwise",
    "a half turn",
    "a quarter turn counter-clockwise",
};

QWidget* cellWidget(const GameWindowDesign& design, int col, int row) {
    return design.cellViews[col][row]->parentWidget(); // the cell's panel
}

} // namespace

QString cellPlaceName(int col, int row) {
    const std::array<QChar, 2> place = {QChar(u'A' + col), QChar(u'1' + row)};
    return QString(place.data(), 2);
}

// Built by hand: the 64 names are made whenever the board changes, where formatting would show.
QString cellAccessibleName(int col, int row, std::int16_t contents) {
    const QStringView what = contents == CellEmpty  ? u", empty"
                             : contents == CellBall ? u", red ball"
                                                    : u", stone";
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
        return QStringLiteral("Next piece");
    }
    const ShapeWords& shape = Shapes[static_cast<std::size_t>(orientation / 4)];
    return QStringLiteral("Next piece: %1, %2, %3")
        .arg(QString::fromLatin1(shape.name),
             QString::fromLatin1(Turns[static_cast<std::size_t>(orientation % 4)]),
             QString::fromLatin1(shape.anchor));
}

QString landingDescription(const Landing& landing) {
    if (!landing.fits) {
        return QStringLiteral("the piece does not fit here");
    }
    if (landing.clears.count == 0) {
        return QStringLiteral("the piece fits here");
    }
    return QStringLiteral("the piece fits here and clears %1 %2")
        .arg(landing.clears.count)
        .arg(landing.clears.count == 1 ? QStringLiteral("square") : QStringLiteral("squares"));
}

void nameFixedControls(const GameWindowDesign& design) {
    design.boardFrame->setAccessibleName(QStringLiteral("Board"));
    design.statusPanel->setAccessibleName(QStringLiteral("Status"));
    design.validationCodeBox->setAccessibleName(QStringLiteral("Validation code"));
    design.messengerAddressBox->setAccessibleName(QStringLiteral("Messenger address"));
    design.emailAddressBox->setAccessibleName(QStringLiteral("E-mail address"));
    design.webPageAddressBox->setAccessibleName(QStringLiteral("Web page address"));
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
    design.levelLabel->setAccessibleName(QStringLiteral("Level: ") + design.levelLabel->text());
    design.scoreLabel->setAccessibleName(QStringLiteral("Score: ") + design.scoreLabel->text());
    const QString pieces = QStringLiteral("Pieces left: ") + design.piecesLabel->text();
    design.piecesLabel->setAccessibleName(pieces);
    design.piecesCaption->setAccessibleName(pieces);
}

void nameLevel(const GameWindowDesign& design, int level) {
    design.levelLabel->setAccessibleName(QStringLiteral("Level: %1").arg(level));
}

void nameScore(const GameWindowDesign& design, int score) {
    design.scoreLabel->setAccessibleName(QStringLiteral("Score: %1").arg(score));
}

void namePiecesLeft(const GameWindowDesign& design, int piecesLeft) {
    const QString pieces = QStringLiteral("Pieces left: %1").arg(piecesLeft);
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

AssistiveToolsWatch::AssistiveToolsWatch(std::function<void()> nameEverything)
    : nameAll(std::move(nameEverything)), running(QAccessible::isActive()) {
    QAccessible::installActivationObserver(this);
    if (running) {
        nameAll();
    }
}

AssistiveToolsWatch::~AssistiveToolsWatch() {
    QAccessible::removeActivationObserver(this);
}

// Qt tells the observers when a tool turns accessibility on or off. Some platforms (the headless
// one among them) have no bridge whose state isActive() could report, so the state told here is
// the one kept.
void AssistiveToolsWatch::accessibilityActiveChanged(bool active) {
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
    tools = std::make_unique<AssistiveToolsWatch>([&design, &session] {
        nameFixedControls(design);
        nameCells(design, session.state().board);
        nameStatus(design);
        namePreview(design, session.state().piece);
    });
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

} // namespace orbolith
