#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith {

// The letters at positions 24-124 of a validation code and how each is made. The table lives in
// validation/validation-layout.txt, which is compiled into the library; its header comment
// describes the text format.

inline constexpr int ValidationFirstLetterPosition = 24; // positions count from 1
inline constexpr int ValidationLetterCount = 101;
inline constexpr int ValidationDigitCount = 18;
inline constexpr int ValidationMaxGroupSize = 4;

// The 18 digit values of a result, each 0-9: 0-6 score (most significant first), 7-10 level,
// 11-14 pieces left, 15-17 version units, tenths, hundredths.
using ResultDigits = std::array<int, ValidationDigitCount>;

enum class LetterKind { Check, Filler, Marker };

struct LetterRule {
    LetterKind kind = LetterKind::Filler;
    std::vector<int> digits; // Check: indexes into ResultDigits, 1-4 of them, all different
    int multiplier = 1;      // Check with a single digit: coprime with 26
    char marker = 'A';       // Marker: the fixed letter
};

struct ValidationLayout {
    int addend = 0;
    // letters[i] describes position ValidationFirstLetterPosition + i.
    std::array<LetterRule, ValidationLetterCount> letters{};
};

struct LayoutParseResult {
    std::optional<ValidationLayout> layout;
    std::string error; // "line N: ..." when layout is empty
};

// Reads a table in the text format of validation-layout.txt. Checks the syntax and what the
// letters rely on (positions 24-124 each once and in order, digit indexes in range, single-digit
// multipliers coprime with 26, an addend that keeps every raised digit off the multiples of 13);
// the counts of each kind are the table's business, not the format's.
[[nodiscard]] LayoutParseResult parseValidationLayout(std::string_view text);

// Parses `text` and returns the table; a table that does not parse is a broken build, so this
// writes the parse error to stderr and aborts.
[[nodiscard]] ValidationLayout loadValidationLayout(std::string_view text);

// The text of validation/validation-layout.txt as compiled in.
[[nodiscard]] std::string_view committedValidationLayoutText();

// The committed table, parsed on first use.
[[nodiscard]] const ValidationLayout& validationLayout();

// The check letter `rule` stands for, given the digits of a result.
[[nodiscard]] char computeCheckLetter(const LetterRule& rule, int addend,
                                      const ResultDigits& digits);

} // namespace orbolith
