// The reference for the start-up benchmark: the plainest Qt Widgets window of the game's shape.
// A main window with a 360 x 240 central widget, a menu bar of three menus and 64 image cells
// showing a solid 24 x 24 pixmap. Nothing is drawn in code and nothing is set up beyond that, so
// the time and memory it takes are what Qt itself costs for a window like the game's.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace {

constexpr int ClientWidth = 360;
constexpr int ClientHeight = 240;
constexpr int CellsPerSide = 8;
constexpr int CellSize = 24;
constexpr int CellPitch = 28;
constexpr int CellOrigin = 12;

void addMenu(QMenuBar* bar, const QString& title, const QStringList& items) {
    QMenu* menu = bar->addMenu(title);
    for (const QString& item : items) {
        menu->addAction(item);
    }
}

void buildMenus(QMenuBar* bar) {
    addMenu(bar, QStringLiteral("&File"),
            {QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("E&xit")});
    addMenu(bar, QStringLiteral("&View"),
            {QStringLiteral("&Zoom In"), QStringLiteral("Zoom &Out")});
    addMenu(bar, QStringLiteral("&Help"), {QStringLiteral("&Contents"), QStringLiteral("&About")});
}

QPixmap makeCellPixmap() {
    QPixmap pixmap(CellSize, CellSize);
    pixmap.fill(QColor(200, 40, 40));
    return pixmap;
}

void buildCells(QWidget* client) {
    const QPixmap pixmap = makeCellPixmap();
    for (int row = 0; row < CellsPerSide; ++row) {
        for (int col = 0; col < CellsPerSide; ++col) {
            auto* cell = new QLabel(client);
            cell->setPixmap(pixmap);
            cell->setGeometry(CellOrigin + CellPitch * col, CellOrigin + CellPitch * row, CellSize,
                              CellSize);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    buildMenus(window.menuBar());

    auto* client = new QWidget(&window);
    client->setFixedSize(ClientWidth, ClientHeight);
    window.setCentralWidget(client);
    buildCells(client);

    window.show();
    return QApplication::exec();
}
