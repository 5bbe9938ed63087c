#include "forms/HighContrast.h"

#include "forms/DesignMeasures.h"
#include "forms/GameWindowDesign.h"
#include "forms/HighScoreWindowDesign.h"
#include "platform/Widgets.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <optional>

namespace orbolith {

namespace {

const QColor CellLit(255, 255, 255);
const QColor CellShaded(128, 128, 128);
const QColor DarkEdge(64, 64, 64); // 5.7 : 1 on silver
const QColor Banner(0, 0, 255);
const QColor DeepBanner(0, 0, 160);       // 7.6 : 1 on silver
const QColor SwitchedOffText(80, 80, 80); // about 6 : 1 on the style's button faces

void colourCellEdges(const GameWindowDesign& design, bool on) {
    for (const auto& column : design.cellViews) {
        for (const ImageView* view : column) {
            auto* cell = static_cast<Panel*>(view->parentWidget());
            cell->setBevelColours(on ? DarkEdge : CellLit, on ? QColor(Qt::black) : CellShaded);
        }
    }
}

// The colours of a switched-off button, or the style's own.
void colourSwitchedOff(QPushButton* button, bool on, const QColor& text,
                       const std::optional<QColor>& face) {
    if (!on) {
        button->setPalette(QPalette());
        return;
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, text);
    if (face) {
        palette.setColor(QPalette::Disabled, QPalette::Button, *face);
    }
    button->setPalette(palette);
}

// Selected text white on deep blue, or in the style's colours.
void colourSelection(QWidget* box, bool on) {
    QPalette palette = box->palette();
    const QPalette style = QApplication::palette(box);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         on ? DeepBanner : style.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText,
                         on ? QColor(Qt::white) : style.color(group, QPalette::HighlightedText));
    }
    box->setPalette(palette);
}

} // namespace

void applyHighContrast(const HighScoreWindowDesign& design, bool on) {
    for (QPushButton* button : design.userButtons) {
        colourSwitchedOff(button, on, Qt::white, DeepBanner);
    }
    colourSwitchedOff(design.copyButton, on, SwitchedOffText, std::nullopt);
    for (QLineEdit* box : design.backPanel->findChildren<QLineEdit*>()) {
        colourSelection(box, on);
    }
}

void applyHighContrast(const GameWindowDesign& design, bool on) {
    colourCellEdges(design, on);
    // Behind the notes: black, or the cloud picture.
    design.backgroundPanel->setFaceColour(on ? QColor(Qt::black) : Silver);
    design.backgroundView->setVisible(!on);
    setTextColour(design.levelBannerTitle, on ? DeepBanner : Banner);
    setTextColour(design.levelBannerNumber, on ? DeepBanner : Banner);
}

void applyHighContrast(const LowerArea& area, bool on) {
    // The code, selected at game over, and the addresses under it.
    for (QWidget* box : area.focusableControls()) {
        colourSelection(box, on);
    }
}

} // namespace orbolith
