// What assistive tools find in the game window: a name for every control a player uses, each
// cell's place and contents, the piece in the preview, the status values, and the accessibility
// focus following the keyboard cursor. The tree is walked as a screen reader walks it.

#include "WindowTestSupport.h"

#include "forms/AccessibleNames.h"

#include <QAccessible>
#include <QMenuBar>

#include <map>

namespace orbolith::testing {
namespace {

TEST(CellNames, sayTheColumnLetterTheRowNumberAndTheContents) {
    struct Case {
        int col;
        int row;
        std::int16_t contents;
        const char* name;
    };
    const Case cases[] = {
        {3, 4, CellBall, "D5, red ball"}, {0, 0, CellEmpty, "A1, empty"},
        {2, 2, CellStone, "C3, stone"},   {7, 7, CellEmpty, "H8, empty"},
        {7, 0, 5, "H1, stone"}, // any other value is drawn as a stone, and named so
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellAccessibleName(c.col, c.row, c.contents), QString::fromLatin1(c.name));
    }
}

TEST(PieceNames, sayTheShapeAndHowItIsTurned) {
    Piece piece;
    piece.shapeBase = 8; // L
    piece.rotation = 1;
    EXPECT_EQ(
        pieceAccessibleName(piece),
        QStringLiteral("Next piece: L, a quarter turn clockwise, blue anchor ball at the corner"));
    piece.shapeBase = 0;
    piece.rotation = 0;
    EXPECT_TRUE(pieceAccessibleName(piece).startsWith(
        QStringLiteral("Next piece: I, a bar of four, not turned")));
    piece.shapeBase = 99; // a broken piece is named without reading past the table
    EXPECT_EQ(pieceAccessibleName(piece), QStringLiteral("Next piece"));
}

// Collects what the window reports to assistive tools while it lives, as a screen reader would
// receive it; assistive tools count as running meanwhile.
class ReportedEvents {
public:
    struct Report {
        QAccessible::Event type;
        QObject* object;
    };

    ReportedEvents() {
        reports().clear();
        previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~ReportedEvents() {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(previous);
    }
    ReportedEvents(const ReportedEvents&) = delete;
    ReportedEvents& operator=(const ReportedEvents&) = delete;

    static std::vector<Report>& reports() {
        static std::vector<Report> seen;
        return seen;
    }
    [[nodiscard]] static bool contains(QAccessible::Event type, const QObject* object) {
        return std::ranges::any_of(
            reports(), [&](const Report& r) { return r.type == type && r.object == object; });
    }
    [[nodiscard]] static const QObject* lastFocused() {
        for (auto it = reports().rbegin(); it != reports().rend(); ++it) {
            if (it->type == QAccessible::Focus) {
                return it->object;
            }
        }
        return nullptr;
    }

private:
    static void record(QAccessibleEvent* event) {
        reports().push_back({event->type(), event->object()});
    }
    QAccessible::UpdateHandler previous = nullptr;
};

// The window as a screen reader finds it: the reader turns accessibility on once the window is
// up, as one started after the game does (the headless platform has no bridge that would report
// a running tool, so the test tells Qt itself).
class AccessibleWindow : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        movePointerOffTheBoard();
        if (toolAtStart) {
            QAccessible::setActive(true);
        }
    }
    void TearDown() override {
        QAccessible::setActive(false);
        GameWindowTest::TearDown();
    }

    // Every name in the window's accessibility tree, with the object it belongs to.
    std::map<QString, QObject*> walkTree() const {
        std::map<QString, QObject*> names;
        walk(QAccessible::queryAccessibleInterface(gameWindow.get()), names, 0);
        return names;
    }

    QWidget* cellPanel(int col, int row) const {
        return gameWindow->boardView().cellView(col, row)->parentWidget();
    }

    bool toolAtStart = true; // a screen reader runs once the window is up

private:
    static void walk(QAccessibleInterface* node, std::map<QString, QObject*>& names, int depth) {
        ASSERT_NE(node, nullptr);
        ASSERT_LT(depth, 30) << "the tree has no cycle";
        const QString name = node->text(QAccessible::Name);
        if (!name.isEmpty()) {
            names.emplace(name, node->object());
        }
        for (int i = 0; i < node->childCount(); ++i) {
            walk(node->child(i), names, depth + 1);
        }
    }
};

TEST_F(AccessibleWindow, theTreeNamesEveryControlAPlayerUses) {
    const auto names = walkTree();
    const std::pair<const char*, const char*> expected[] = {
        {"Board", "Panel66"},
        {"Validation code", "mmoCode"},
        {"Messenger address", "Edit1"},
        {"E-mail address", "Edit3"},
        {"Web page address", "Edit2"},
        {"Level: 1", "lblLevel"},
        {"Score: 0", "lblScore"},
        {"Game", "mnuFile"},
        {"Help", "mnuHelp"},
        {"Music", "mnuMusic"},
    };
    for (const auto& [name, object] : expected) {
        const auto found = names.find(QString::fromLatin1(name));
        ASSERT_NE(found, names.end()) << name;
        if (found->second != nullptr && !found->second->objectName().isEmpty()) {
            EXPECT_EQ(found->second->objectName(), QString::fromLatin1(object)) << name;
        }
    }
    const auto preview = std::ranges::find_if(names, [](const auto& entry) {
        return entry.first.startsWith(QStringLiteral("Next piece: "));
    });
    ASSERT_NE(preview, names.end());
    EXPECT_EQ(preview->second->objectName(), QStringLiteral("Panel1"));
    int cells = 0;
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            cells += names.contains(cellAccessibleName(col, row, CellEmpty)) ? 1 : 0;
        }
    }
    EXPECT_EQ(cells, BoardSize * BoardSize) << "a new game's board is empty, every cell named";
}

TEST_F(AccessibleWindow, aPlacementRenamesItsCellsAndTheStatus) {
    setBoard({"S.......", "........", "........", "........", "........", "........", "........",
              "........"});
    Q_EMIT session().boardChanged(); // as a new level's stones are shown
    givePiece(1);                    // the square, anchored at its top left
    clickCell(1, 1);
    finishTurn();

    const auto names = walkTree();
    for (const char* name : {"A1, stone", "B2, red ball", "C2, red ball", "B3, red ball",
                             "C3, red ball", "D4, empty", "A2, empty"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(names.at(QStringLiteral("C3, red ball")), cellPanel(2, 2));

    const QString score = QStringLiteral("Score: ") + labelText(QStringLiteral("lblScore"));
    EXPECT_NE(score, QStringLiteral("Score: 0"));
    EXPECT_EQ(names.at(score), control<QWidget>(QStringLiteral("lblScore")));
    EXPECT_TRUE(
        names.contains(QStringLiteral("Pieces left: ") + labelText(QStringLiteral("lblPieces"))));
}

// Through the level pause the labels keep the finished level (its number shows large in the
// preview meanwhile), and a screen reader hears what the labels show, not the level to come.
TEST_F(AccessibleWindow, theStatusNamesSayWhatTheLabelsShowThroughTheLevelPause) {
    const auto agree = [this](const char* label, const char* caption) {
        const QString shown = labelText(QString::fromLatin1(label));
        EXPECT_EQ(control<QWidget>(QString::fromLatin1(label))->accessibleName(),
                  QString::fromLatin1(caption) + shown)
            << label;
        return shown;
    };
    givePiece(1);
    game().piecesLeft = 1; // the level's last piece
    clickCell(1, 1);
    ASSERT_EQ(session().phase(), TurnPhase::LevelPause);
    EXPECT_EQ(agree("lblLevel", "Level: "), QStringLiteral("1"));
    agree("lblScore", "Score: ");
    agree("lblPieces", "Pieces left: ");

    finishTurn();
    EXPECT_EQ(agree("lblLevel", "Level: "), QStringLiteral("2"));
    agree("lblScore", "Score: ");
    agree("lblPieces", "Pieces left: ");
}

// Without a tool running nothing is named (the start pays nothing for it); a tool turned on in
// the middle of a game finds the game as it stands, and the names follow play from then on.
class WindowBeforeAnyTool : public AccessibleWindow {
protected:
    WindowBeforeAnyTool() { toolAtStart = false; }
};

TEST_F(WindowBeforeAnyTool, aToolTurnedOnAmidPlayFindsEveryNameCurrent) {
    setBoard({"S.......", "........", "........", "........", "........", "........", "........",
              "........"});
    Q_EMIT session().boardChanged();
    givePiece(1);
    clickCell(1, 1);
    finishTurn();
    const auto unnamed = walkTree();
    EXPECT_FALSE(unnamed.contains(QStringLiteral("B2, red ball")));
    EXPECT_FALSE(unnamed.contains(QStringLiteral("Board")));

    QAccessible::setActive(true);
    const auto names = walkTree();
    for (const char* name : {"Board", "Validation code", "A1, stone", "B2, red ball",
                             "C3, red ball", "D4, empty", "Level: 1"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Score: ") + labelText(QStringLiteral("lblScore"))));
    EXPECT_TRUE(std::ranges::any_of(names, [](const auto& entry) {
        return entry.first.startsWith(QStringLiteral("Next piece: "));
    }));

    givePiece(1);
    clickCell(5, 5);
    finishTurn();
    EXPECT_EQ(walkTree().at(QStringLiteral("G7, red ball")), cellPanel(6, 6));
}

TEST_F(AccessibleWindow, theCursorsCellSaysWhetherThePieceFitsThereAndThePreviewHowItIsTurned) {
    givePiece(0); // the lying bar, anchored at its left end
    pressKey(Qt::Key_Down);
    const auto description = [this](int col, int row) {
        return QAccessible::queryAccessibleInterface(cellPanel(col, row))
            ->text(QAccessible::Description);
    };
    EXPECT_EQ(description(3, 3), QStringLiteral("the piece fits here"));
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(description(5, 3), QStringLiteral("the piece does not fit here"))
        << "the bar from F4 would leave the board";

    // Two full rows over the bar's row: placing it at A3 completes the top-left square.
    setBoard({"XXX.....", "XXX.....", "........", "........", "........", "........", "........",
              "........"});
    for (int step = 0; step < 5; ++step) {
        pressKey(Qt::Key_Left);
    }
    pressKey(Qt::Key_Up);
    EXPECT_EQ(description(0, 2), QStringLiteral("the piece fits here and clears 1 square"));

    QWidget* preview = control<QWidget>(QStringLiteral("Panel1"));
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(preview)
            ->text(QAccessible::Name)
            .startsWith(QStringLiteral("Next piece: I, a bar of four, a quarter turn clockwise")));
}

// Qt hands these events to assistive tools only while the platform reports them running: on the
// headless platform, without an accessibility bus, the test has nothing to watch.
TEST_F(AccessibleWindow, theCursorMovesTheFocusAndChangesAreReportedAsNameChanges) {
    const ReportedEvents events;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no assistive technology bridge on this platform";
    }
    setBoard({"........", "........", "........", "........", "........", "........", "........",
              "........"});
    givePiece(1);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(ReportedEvents::lastFocused(), cellPanel(3, 3));
    pressKey(Qt::Key_Right);
    EXPECT_EQ(ReportedEvents::lastFocused(), cellPanel(4, 3));
    pressKey(Qt::Key_Return);
    finishTurn();
    EXPECT_TRUE(ReportedEvents::contains(QAccessible::NameChanged, cellPanel(5, 4)));
    EXPECT_FALSE(ReportedEvents::contains(QAccessible::NameChanged, cellPanel(0, 0)))
        << "an unchanged cell is not reported";
}

} // namespace
} // namespace orbolith::testing
