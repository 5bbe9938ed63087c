/*
 * Builds the windows' font, with a sans-serif hint for when Liberation Sans is missing.
 */
#include "platform/Fonts.h"

namespace orbolith {

QFont windowFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace orbolith
