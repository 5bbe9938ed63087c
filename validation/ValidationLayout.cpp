#include "validation/ValidationLayout.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace orbolith {

namespace {

constexpr int LetterCount = 26;
constexpr int LastPosition = ValidationFirstLetterPosition + ValidationLetterCount - 1;

using Fields = std::vector<std::string_view>;

// The space-separated fields of one line, comment dropped. A '\r' counts as a space so that a
// checkout with Windows line ends reads the same.
Fields splitFields(std::string_view line) {
    line = line.substr(0, line.find('#'));
    Fields fields;
    constexpr std::string_view spaces = " \t\r";
    std::size_t start = line.find_first_not_of(spaces);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(spaces, start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(spaces, end);
    }
    return fields;
}

std::optional<int> parseNumber(std::string_view field, int min, int max) {
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || end != field.data() + field.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::string quoted(std::string_view field) {
    return "'" + std::string(field) + "'";
}

std::string readAddend(const Fields& fields, int& addend) {
    if (fields.size() != 2 || fields[0] != "addend") {
        return "expected 'addend <0-25>' before the letter positions";
    }
    const auto value = parseNumber(fields[1], 0, LetterCount - 1);
    if (!value) {
        return "addend " + quoted(fields[1]) + " is not a number 0-25";
    }
    for (int digit = 0; digit <= 9; ++digit) {
        if ((digit + *value) % 13 == 0) {
            return "addend " + std::to_string(*value) + " makes digit " + std::to_string(digit) +
                   " a multiple of 13";
        }
    }
    addend = *value;
    return {};
}

std::string readCheck(const Fields& args, LetterRule& rule) {
    const bool hasMultiplier = args.size() == 3 && args[1] == "*";
    const std::size_t digitCount = hasMultiplier ? 1 : args.size();
    if (digitCount == 0 || digitCount > ValidationMaxGroupSize) {
        return "a check needs 1-4 digit indexes";
    }
    rule.kind = LetterKind::Check;
    for (std::size_t i = 0; i < digitCount; ++i) {
        const auto index = parseNumber(args[i], 0, ValidationDigitCount - 1);
        if (!index) {
            return "digit index " + quoted(args[i]) + " is not a number 0-17";
        }
        if (std::find(rule.digits.begin(), rule.digits.end(), *index) != rule.digits.end()) {
            return "digit index " + std::to_string(*index) + " used twice in one check";
        }
        rule.digits.push_back(*index);
    }
    if (digitCount == 1) {
        if (!hasMultiplier) {
            return "a single-digit check needs '* <multiplier>'";
        }
        const auto multiplier = parseNumber(args[2], 1, LetterCount - 1);
        if (!multiplier || std::gcd(*multiplier, LetterCount) != 1) {
            return "multiplier " + quoted(args[2]) + " is not a number 1-25 coprime with 26";
        }
        rule.multiplier = *multiplier;
    }
    return {};
}

std::string readLetter(const Fields& fields, int position, LetterRule& rule) {
    if (fields[0] == "addend") {
        return "addend given twice";
    }
    if (parseNumber(fields[0], position, position) != position) {
        return "expected position " + std::to_string(position) + ", found " + quoted(fields[0]);
    }
    const std::string_view kind = fields.size() > 1 ? fields[1] : std::string_view{};
    const Fields args(fields.begin() + std::min<std::size_t>(fields.size(), 2), fields.end());
    if (kind == "filler") {
        rule.kind = LetterKind::Filler;
        return args.empty() ? std::string{} : "a filler takes nothing more";
    }
    if (kind == "marker") {
        if (args.size() != 1 || args[0].size() != 1 || args[0][0] < 'A' || args[0][0] > 'Z') {
            return "a marker needs one letter A-Z";
        }
        rule.kind = LetterKind::Marker;
        rule.marker = args[0][0];
        return {};
    }
    if (kind == "check") {
        return readCheck(args, rule);
    }
    return "expected 'check', 'filler' or 'marker' after the position";
}

LayoutParseResult failAt(int lineNumber, const std::string& error) {
    return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + error};
}

} // namespace

LayoutParseResult parseValidationLayout(std::string_view text) {
    ValidationLayout layout;
    bool haveAddend = false;
    int position = ValidationFirstLetterPosition;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const Fields fields = splitFields(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (fields.empty()) {
            continue;
        }
        if (!haveAddend) {
            if (auto error = readAddend(fields, layout.addend); !error.empty()) {
                return failAt(lineNumber, error);
            }
            haveAddend = true;
            continue;
        }
        if (position > LastPosition) {
            return failAt(lineNumber,
                          "an entry after the last position " + std::to_string(LastPosition));
        }
        auto& rule =
            layout.letters[static_cast<std::size_t>(position - ValidationFirstLetterPosition)];
        if (auto error = readLetter(fields, position, rule); !error.empty()) {
            return failAt(lineNumber, error);
        }
        ++position;
    }
    if (!haveAddend) {
        return {std::nullopt, "no addend"};
    }
    if (position <= LastPosition) {
        return {std::nullopt, "the table ends before position " + std::to_string(position)};
    }
    return {std::move(layout), {}};
}

ValidationLayout loadValidationLayout(std::string_view text) {
    auto parsed = parseValidationLayout(text);
    if (!parsed.layout) {
        // Not a player's error: the table is compiled in, so a broken one is a broken build.
        std::fprintf(stderr, "orbolith: the validation layout table is malformed: %s\n",
                     parsed.error.c_str());
        std::abort();
    }
    return std::move(*parsed.layout);
}

const ValidationLayout& validationLayout() {
    static const ValidationLayout layout = loadValidationLayout(committedValidationLayoutText());
    return layout;
}

char computeCheckLetter(const LetterRule& rule, int addend, const ResultDigits& digits) {
    assert(rule.kind == LetterKind::Check);
    // Groups keep multiplier 1, so one loop serves both kinds of check.
    int value = rule.multiplier % LetterCount;
    for (const int index : rule.digits) {
        const int digit = digits.at(static_cast<std::size_t>(index));
        assert(digit >= 0 && digit <= 9);
        value = value * (digit + addend) % LetterCount;
    }
    return static_cast<char>('A' + value);
}

} // namespace orbolith
