#include "validation/ValidationCode.h"

#include "validation/ValidationLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orbolith {

namespace {

// The digit fields: each '0' stands for the next of the 18 result digits, in order.
constexpr std::string_view DigitFieldPattern = "0000000x0000x0000x0.00x";
static_assert(DigitFieldPattern.size() + ValidationLetterCount == ValidationCodeLength);
static_assert(DigitFieldPattern.size() == ValidationFirstLetterPosition - 1);

constexpr std::size_t ScoreDigits = 0;
constexpr std::size_t LevelDigits = 7;
constexpr std::size_t PiecesDigits = 11;
constexpr std::size_t VersionDigits = 15;
constexpr std::size_t VersionField = 18; // "U.TH", positions 19-22
constexpr double MaxCodeVersion = 9.99;
constexpr double TenthsMargin = 1e-4;

void putDecimal(ResultDigits& digits, std::size_t first, std::size_t width, std::int32_t value) {
    for (std::size_t i = width; i-- > 0;) {
        digits[first + i] = static_cast<int>(value % 10);
        value /= 10;
    }
}

std::int32_t readDecimal(const ResultDigits& digits, std::size_t first, std::size_t width) {
    std::int32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = value * 10 + digits[first + i];
    }
    return value;
}

ResultDigits makeResultDigits(std::int32_t score, std::int32_t level, std::int32_t piecesLeft,
                              float versionNumber) {
    // Saturation: a result beyond a field's range (a score of 10,000,000 or more, a level or
    // piece count of 10,000 or more, anything negative) is written as the nearest value the
    // field can hold. Left alone, the leading "digit" would be '0' plus a quotient above 9 (or a
    // negative remainder), which is no digit, and everything that reads a stored code's fields
    // as decimal numbers would misread it. The same goes for the version: 0.00 to 9.99, a NaN
    // counting as 0.
    ResultDigits digits{};
    putDecimal(digits, ScoreDigits, 7, std::clamp(score, 0, MaxCodeScore));
    putDecimal(digits, LevelDigits, 4, std::clamp(level, 0, MaxCodeCount));
    putDecimal(digits, PiecesDigits, 4, std::clamp(piecesLeft, 0, MaxCodeCount));

    // In double precision. The hundredths are rounded, the tenths truncated: 2.06 as a float is
    // 2.0599999..., whose hundredths would otherwise read 5. The tenths are truncated a hair
    // above the value, as a float can also lie below a whole tenth: 8.40 is 8.3999996..., whose
    // tenths would otherwise read 3. A float below 10 is off by less than 1e-6, far below the
    // margin, and the margin is far below a hundredth.
    const double version =
        versionNumber >= 0.0f ? std::min<double>(versionNumber, MaxCodeVersion) : 0.0;
    digits[VersionDigits] = static_cast<int>(version);
    digits[VersionDigits + 1] = static_cast<int>(version * 10.0 + TenthsMargin) % 10;
    digits[VersionDigits + 2] = static_cast<int>(version * 100.0 + 0.5) % 10;
    return digits;
}

std::string writeDigitFields(const ResultDigits& digits) {
    std::string text(DigitFieldPattern);
    auto next = digits.begin();
    for (char& c : text) {
        if (c == '0') {
            c = static_cast<char>('0' + *next++);
        }
    }
    return text;
}

char makeLetter(const LetterRule& rule, int addend, const ResultDigits& digits, Random& fillers) {
    switch (rule.kind) {
    case LetterKind::Check:
        return computeCheckLetter(rule, addend, digits);
    case LetterKind::Filler:
        return static_cast<char>('A' + fillers.below(26));
    case LetterKind::Marker:
        return rule.marker;
    }
    return '?';
}

std::string positionText(std::size_t index) {
    return "position " + std::to_string(index + 1);
}

// A byte as a reader can see it in a one-line message, whatever it is.
std::string describeByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
    return std::string(byte >= 0x80 ? "non-ASCII byte " : "control character ") + hex;
}

// The first byte that cannot belong to any code, as a reason; empty if there is none.
std::string findForeignByte(std::string_view code) {
    const auto foreign = std::find_if(code.begin(), code.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte >= 0x7F;
    });
    if (foreign == code.end()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(foreign - code.begin());
    if (*foreign == '\r' && index + 1 == code.size()) {
        return "ends in a carriage return (a Windows line end)";
    }
    return positionText(index) + ": " + describeByte(*foreign);
}

// Checks positions 1-23 against the pattern and collects the digits; a reason if they are off.
std::string readDigitFields(std::string_view code, ResultDigits& digits) {
    auto next = digits.begin();
    for (std::size_t i = 0; i < DigitFieldPattern.size(); ++i) {
        const char expected = DigitFieldPattern[i];
        const char c = code[i];
        if (expected == '0') {
            if (c < '0' || c > '9') {
                return positionText(i) + ": expected a digit, found " + describeByte(c);
            }
            *next++ = c - '0';
        } else if (c != expected) {
            return positionText(i) + ": expected '" + expected + "', found " + describeByte(c);
        }
    }
    return {};
}

std::string checkLetters(std::string_view code, const ResultDigits& digits) {
    const ValidationLayout& layout = validationLayout();
    for (std::size_t i = DigitFieldPattern.size(); i < code.size(); ++i) {
        if (code[i] < 'A' || code[i] > 'Z') {
            return positionText(i) + ": expected a letter A-Z, found " + describeByte(code[i]);
        }
    }
    for (std::size_t n = 0; n < layout.letters.size(); ++n) {
        const LetterRule& rule = layout.letters[n];
        const std::size_t i = DigitFieldPattern.size() + n;
        if (rule.kind == LetterKind::Check &&
            code[i] != computeCheckLetter(rule, layout.addend, digits)) {
            return positionText(i) + ": check letter does not match the digits";
        }
        if (rule.kind == LetterKind::Marker && code[i] != rule.marker) {
            return positionText(i) + ": wrong marker letter";
        }
    }
    return {};
}

ValidationCheck reject(std::string reason) {
    return {false, std::move(reason), 0, 0, 0, {}};
}

} // namespace

ValidationCode makeValidationCode(std::int32_t score, std::int32_t level, std::int32_t piecesLeft,
                                  float versionNumber, Random& fillers) {
    const ResultDigits digits = makeResultDigits(score, level, piecesLeft, versionNumber);
    const ValidationLayout& layout = validationLayout();
    ValidationCode code = writeDigitFields(digits);
    code.reserve(ValidationCodeLength);
    // In increasing position order: the fillers take their draws in that order.
    for (const LetterRule& rule : layout.letters) {
        code.push_back(makeLetter(rule, layout.addend, digits, fillers));
    }
    return code;
}

ValidationCheck checkValidationCode(std::string_view code) {
    if (code.empty()) {
        return reject("empty line, no code");
    }
    if (auto reason = findForeignByte(code); !reason.empty()) {
        return reject(std::move(reason));
    }
    if (code.size() != ValidationCodeLength) {
        return reject(std::to_string(code.size()) + " characters; a code has " +
                      std::to_string(ValidationCodeLength));
    }
    ResultDigits digits{};
    if (auto reason = readDigitFields(code, digits); !reason.empty()) {
        return reject(std::move(reason));
    }
    if (auto reason = checkLetters(code, digits); !reason.empty()) {
        return reject(std::move(reason));
    }
    return {true,
            {},
            readDecimal(digits, ScoreDigits, 7),
            readDecimal(digits, LevelDigits, 4),
            readDecimal(digits, PiecesDigits, 4),
            std::string(code.substr(VersionField, 4))};
}

} // namespace orbolith
