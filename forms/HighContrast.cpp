/*
 * Switches a window between its normal and high-contrast colours from a single flag. It keeps no
 * state: each call writes the same set of colours again, so repeating a call changes nothing
 * further, and switching off applies the fixed constants below, not whatever was set before.
 */
#include "forms/HighContrast.h"

#include "forms/FormMainDesign.h"
#include "platform/Widgets.h"

#include <QColor>
#include <QLabel>

namespace orbolith {

namespace {

const QColor Silver(192, 192, 192);
const QColor CellLit(255, 255, 255);
const QColor CellShaded(128, 128, 128);
const QColor DarkEdge(64, 64, 64); // 5.7 : 1 on silver
const QColor Banner(0, 0, 255);
const QColor DeepBanner(0, 0, 160); // 7.6 : 1 on silver

void colourCellEdges(const MainWindowDesign& design, bool on) {
    for (const auto& column : design.cellViews) {
        for (const ImageView* view : column) {
            // The cast is unchecked, so each cell view's direct parent must be a Panel.
            auto* cell = static_cast<Panel*>(view->parentWidget());
            cell->setBevelColours(on ? DarkEdge : CellLit, on ? QColor(Qt::black) : CellShaded);
        }
    }
}

} // namespace

void applyHighContrast(const MainWindowDesign& design, bool on) {
    colourCellEdges(design, on);
    // Behind the notes: black, or the cloud picture.
    design.backgroundPanel->setFaceColour(on ? QColor(Qt::black) : Silver);
    design.backgroundView->setVisible(!on);
    setTextColour(design.levelBannerTitle, on ? DeepBanner : Banner);
    setTextColour(design.levelBannerNumber, on ? DeepBanner : Banner);
}

} // namespace orbolith
