#pragma once

// What orbolith-verify does with the text it is given: split it into codes, one a line, and
// answer each with one line of verdict. Kept apart from main() so that the tests and the fuzz
// target can feed it any text.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith {

// The codes on `input`, one a line: every line ended by '\n', and a last line without one. An
// empty line is a code too (and is rejected as one); a '\r' stays part of its line.
[[nodiscard]] std::vector<std::string> readCodeLines(std::istream& input);

// Writes the verdict on code number `number` to `out` as one line and returns whether the code
// was made by the game.
bool reportCode(std::ostream& out, std::size_t number, std::string_view code);

} // namespace orbolith
