/*
 * Turns stored text into numbers and a displayable name, and joins three numbers into a row. The
 * code reader cuts at fixed columns and the row reader at slashes, and both hand each piece to the
 * same number reader, which alone decides what counts as a number. Names take a separate path:
 * bytes become code points, hidden ones are dropped, and the rest are encoded again. No state is
 * kept between calls.
 */
#include "scores/StoredText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orbolith {

namespace {

constexpr std::size_t MaxNumberDigits = 10; // enough for every 32-bit value

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters [first, first + count) of a text, counting from 1 as a player would; as much of
// them as the text has.
std::string_view characters(std::string_view text, std::size_t first, std::size_t count) {
    // substr throws when its start lies past the end, so a text that stops before the field yields
    // an empty view. A partly present field survives: for "0000000x00", first 9 and count 4 give
    // "00".
    if (text.size() < first) {
        return {};
    }
    return text.substr(first - 1, count);
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when there is none.
// Overlong forms, surrogates and values above U+10FFFF are not well formed.
std::size_t sequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80U) {
        return 1;
    }
    std::size_t length = 0;
    // The second byte's limits depend on the lead byte; later bytes need only be continuations.
    unsigned char low = 0x80U;
    unsigned char high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        // After E0, a second byte below A0 would encode a value under 0x800, which is overlong;
        // after ED, one above 9F would reach the surrogates at 0xD800.
        low = lead == 0xE0U ? 0xA0U : 0x80U;
        high = lead == 0xEDU ? 0x9FU : 0xBFU;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        low = lead == 0xF0U ? 0x90U : 0x80U;
        high = lead == 0xF4U ? 0x8FU : 0xBFU;
    } else {
        return 0;
    }
    // The size test comes first, so that byte(1) is read only when it exists.
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

// Needs a nonzero length from sequenceLength, as nothing is checked again here. C3 A9 with length
// 2 gives 0x03 shifted left by 6, plus 0x29, which is 0xE9.
char32_t decodeSequence(std::string_view bytes, std::size_t length) {
    static constexpr std::array<unsigned, 5> LeadMask = {0, 0x7FU, 0x1FU, 0x0FU, 0x07U};
    char32_t value = static_cast<unsigned char>(bytes[0]) & LeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6U) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
    }
    return value;
}

// Control characters, and the invisible ones that break a line, join or reorder text.
bool isHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

void appendUtf8(std::string& out, char32_t c) {
    const auto put = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
    const auto value = static_cast<unsigned>(c);
    if (value < 0x80U) {
        put(value);
    } else if (value < 0x800U) {
        put(0xC0U | (value >> 6U));
        put(0x80U | (value & 0x3FU));
    } else if (value < 0x10000U) {
        put(0xE0U | (value >> 12U));
        put(0x80U | ((value >> 6U) & 0x3FU));
        put(0x80U | (value & 0x3FU));
    } else {
        put(0xF0U | (value >> 18U));
        put(0x80U | ((value >> 12U) & 0x3FU));
        put(0x80U | ((value >> 6U) & 0x3FU));
        put(0x80U | (value & 0x3FU));
    }
}

} // namespace

std::int32_t readNumberField(std::string_view field) {
    if (field.empty() || field.size() > MaxNumberDigits) {
        return 0;
    }
    // Ten digits can reach 9,999,999,999, which overflows 32 bits but not 64, so the range is
    // tested after the loop.
    std::int64_t value = 0;
    for (const char c : field) {
        if (!isDigit(c)) {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

CodeFields readCodeFields(std::string_view code) {
    return {readNumberField(characters(code, 1, 7)), readNumberField(characters(code, 9, 4)),
            readNumberField(characters(code, 14, 4))};
}

TopScoreRow readTopScoreRow(std::string_view text) {
    std::array<std::optional<std::int32_t>, 3> fields;
    std::size_t found = 0;
    std::size_t start = 0;
    while (found < fields.size() && start < text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        // An empty field does not advance found: "/5//7" gives score 5, level 7 and no pieces.
        if (end > start) {
            fields[found++] = readNumberField(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return {fields[0], fields[1], fields[2]};
}

std::string formatTopScoreRow(std::int32_t score, std::int32_t level, std::int32_t piecesLeft) {
    return std::to_string(score) + "/" + std::to_string(level) + "/" + std::to_string(piecesLeft);
}

std::string displayName(std::string_view stored) {
    std::string shown;
    std::size_t kept = 0;
    std::size_t i = 0;
    while (i < stored.size() && kept < NameLength) {
        const std::size_t length = sequenceLength(stored.substr(i));
        // A malformed byte is consumed alone, so decoding can pick up again at the very next byte.
        // Taken as Latin-1, bytes 0x80 to 0x9F become control characters and are then dropped as
        // hidden.
        const char32_t c = length == 0 ? static_cast<unsigned char>(stored[i])
                                       : decodeSequence(stored.substr(i), length);
        i += length == 0 ? 1 : length;
        if (!isHidden(c)) {
            appendUtf8(shown, c);
            // Only shown characters count towards the limit, so hidden ones use up none of the
            // name's room.
            ++kept;
        }
    }
    return shown;
}

} // namespace orbolith
