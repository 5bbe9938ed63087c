// Players' names: UTF-8 decoding, the characters a name may hold, and names that cannot be seen.

#include "ranking/RequestText.h"
#include "ranking/RequestTextUtf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace orbolith::ranking {

long utf8::decodeAt(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return -1;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[static_cast<std::size_t>(length)] || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1;
    }
    pos += static_cast<std::size_t>(length);
    return static_cast<long>(cp);
}

namespace {

struct Range {
    std::uint32_t first;
    std::uint32_t last;
};

// Characters that surround a name and are removed: the space separators, and the characters
// that are drawn as nothing but a gap (the Hangul fillers, the blank braille pattern).
constexpr std::array<Range, 11> EdgeBlanks{{
    {0x20, 0x20},
    {0xA0, 0xA0},
    {0x115F, 0x1160},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x2800, 0x2800},
    {0x3000, 0x3000},
    {0x3164, 0x3164},
    {0xFFA0, 0xFFA0},
}};

// Code points a name may not hold: controls, format characters, the line and paragraph
// separators, private use, and the tag characters.
constexpr std::array<Range, 27> Unprintable{{
    {0x00, 0x1F},       {0x7F, 0x9F},         {0xAD, 0xAD},       {0x600, 0x605},
    {0x61C, 0x61C},     {0x6DD, 0x6DD},       {0x70F, 0x70F},     {0x890, 0x891},
    {0x8E2, 0x8E2},     {0x180E, 0x180E},     {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},     {0xE000, 0xF8FF},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},   {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},   {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}, {0xFDD0, 0xFDEF},
}};

template <std::size_t N>
bool inRanges(const std::array<Range, N>& ranges, std::uint32_t cp) {
    for (const Range& r : ranges) {
        if (cp >= r.first && cp <= r.last) {
            return true;
        }
    }
    return false;
}

bool isEdgeBlank(std::uint32_t cp) {
    return inRanges(EdgeBlanks, cp);
}

bool isPrintable(std::uint32_t cp) {
    const bool nonCharacter = (cp & 0xFFFE) == 0xFFFE; // U+xFFFE and U+xFFFF in every plane
    return !nonCharacter && !inRanges(Unprintable, cp);
}

// Whether a character, drawn alone, leaves a mark a reader can see: not white space, not a
// character that is ignored when drawn (the Hangul fillers are such), not a combining mark
// (drawn on the character before it), not a format or unassigned code point, and not the blank
// braille pattern.
bool canBeSeen(std::uint32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    if (cp == 0x2800 || u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0 ||
        u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0) {
        return false;
    }
    switch (static_cast<UCharCategory>(u_charType(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
    case U_CONTROL_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
        return false;
    default:
        return true;
    }
}

constexpr std::string_view BlankName =
    "The name looks blank: none of its characters can be seen. Please use letters, digits or "
    "signs.";

} // namespace

NameCheck checkName(std::string_view raw) {
    struct Character {
        std::uint32_t cp;
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Character> characters;
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t begin = pos;
        const long cp = utf8::decodeAt(raw, pos);
        if (cp < 0) {
            return {false, {}, "The name is not valid UTF-8 text."};
        }
        characters.push_back({static_cast<std::uint32_t>(cp), begin, pos});
        if (characters.size() > 4096) {
            break; // far past any limit; the length check below refuses it
        }
    }
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && isEdgeBlank(characters[first].cp)) {
        ++first;
    }
    while (last > first && isEdgeBlank(characters[last - 1].cp)) {
        --last;
    }
    if (first == last) {
        const bool onlySpaces =
            std::all_of(characters.begin(), characters.end(),
                        [](const Character& c) { return c.cp == ' ' || c.cp == 0xA0; });
        return {false, {}, std::string(onlySpaces ? "Please enter a name." : BlankName)};
    }
    if (last - first > static_cast<std::size_t>(MaxNameCharacters) ||
        characters.back().end < raw.size()) {
        return {false, {}, "The name is longer than 16 characters."};
    }
    bool seen = false;
    for (std::size_t i = first; i < last; ++i) {
        if (!isPrintable(characters[i].cp)) {
            return {false, {}, "The name holds a character that cannot be shown."};
        }
        seen = seen || canBeSeen(characters[i].cp);
    }
    if (!seen) {
        return {false, {}, std::string(BlankName)};
    }
    const std::size_t begin = characters[first].begin;
    return {true, std::string(raw.substr(begin, characters[last - 1].end - begin)), {}};
}

} // namespace orbolith::ranking
