// A validation code as players paste it: with line breaks and spaces where a chat window or an
// e-mail wrapped it, and in whatever case it was typed.

#include "ranking/RequestText.h"
#include "ranking/RequestTextUtf8.h"
#include "validation/ValidationLayout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>

namespace orbolith::ranking {

namespace {

// White space and the invisible characters a copy and paste carries along: none of them can be
// part of a code.
bool isIgnoredInCode(long cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE) != 0 ||
           cp == 0x200B /* zero width space */ || cp == 0xFEFF /* byte order mark */;
}

bool canBeInCode(long cp) {
    return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
           cp == '.';
}

// The digit fields hold digits, '.' and the lower-case separator 'x'; the letters after them are
// upper case.
char canonicalCase(char c, std::size_t index) {
    const bool inDigitFields = index + 1 < static_cast<std::size_t>(ValidationFirstLetterPosition);
    if (inDigitFields) {
        return c == 'X' ? 'x' : c;
    }
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string codePoint(long cp) {
    char text[24];
    std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(cp));
    return text;
}

std::string foreignCharacter(std::string_view character, long cp, std::size_t position) {
    const std::string where = "position " + std::to_string(position);
    const auto c = static_cast<UChar32>(cp);
    const bool visible = u_isgraph(c) != 0 && u_charType(c) != U_NON_SPACING_MARK &&
                         u_charType(c) != U_ENCLOSING_MARK;
    if (!visible) {
        return "The code has an invisible character (" + codePoint(cp) + ") at " + where +
               ", which cannot be in a code.";
    }
    return "The code has a character that cannot be in a code at " + where + ": \xE2\x80\x9C" +
           std::string(character) + "\xE2\x80\x9D.";
}

} // namespace

CodeReading readPastedCode(std::string_view raw) {
    CodeReading reading;
    reading.code.reserve(std::min<std::size_t>(raw.size(), 256));
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t begin = pos;
        const long cp = utf8::decodeAt(raw, pos);
        const std::size_t position = reading.code.size() + 1;
        if (cp < 0) {
            reading.problem = "The code has something that is not text at position " +
                              std::to_string(position) + ".";
            return reading;
        }
        if (isIgnoredInCode(cp)) {
            continue;
        }
        if (!canBeInCode(cp)) {
            reading.problem = foreignCharacter(raw.substr(begin, pos - begin), cp, position);
            return reading;
        }
        reading.code += canonicalCase(static_cast<char>(cp), reading.code.size());
    }
    return reading;
}

} // namespace orbolith::ranking
