#pragma once

// The high-score window's design: its controls with their design names, geometry, fonts, texts,
// colours and tab order. The behaviour lives in HighScoreWindow.

#include "scores/SettingsValues.h"

#include <array>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbolith {

class ImageView;
class Panel;

inline constexpr int HighsClientWidth = 344;
inline constexpr int HighsClientHeight = 430;

// The controls the behaviour uses, by role; their object names are the design's.
struct HighScoreWindowDesign {
    Panel* backPanel = nullptr;                           // Panel3
    ImageView* background = nullptr;                      // imgBack
    std::array<QPushButton*, ProfileSlots> userButtons{}; // cmdUser1 ... cmdUser8
    QLineEdit* nameEdit = nullptr;                        // txtName
    QLabel* scoreLabel = nullptr;                         // lblScore
    QLabel* levelLabel = nullptr;                         // lblLevel
    QLabel* piecesLabel = nullptr;                        // lblPieces
    QPushButton* copyButton = nullptr;                    // cmdCopy
    std::array<QLabel*, TopTenRows> topNameLabels{};      // lblTopName0 ... lblTopName9
    std::array<QLabel*, TopTenRows> topScoreLabels{};     // lblTopScore0 ... lblTopScore9
    std::array<QLabel*, TopTenRows> topLevelLabels{};     // lblTopLevel0 ... lblTopLevel9
    std::array<QLabel*, TopTenRows> topPiecesLabels{};    // lblTopPieces0 ... lblTopPieces9
};

// The window itself: its name, caption, frame, font, colour and fixed size.
void setupHighsWindow(QDialog& window);
// Builds the design's controls into `window` and fills `design`.
void setupHighsControls(QDialog& window, HighScoreWindowDesign& design);

} // namespace orbolith
