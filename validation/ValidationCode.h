#pragma once

#include "rules/Random.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbolith {

// The validation code of a finished game: 124 characters that state the result in digits,
// "SSSSSSSxLLLLxPPPPxU.THx" (score, level, pieces left, version), followed by 101 upper-case
// letters that tie the digits together (see validation/validation-layout.txt). Players send it in
// for the ranking; the letters tell a code the game made from one typed or altered by hand.
using ValidationCode = std::string;

inline constexpr std::size_t ValidationCodeLength = 124;
inline constexpr std::int32_t MaxCodeScore = 9'999'999; // the widest the 7-digit field can say
inline constexpr std::int32_t MaxCodeCount = 9'999;     // level and pieces left, 4 digits each

// Makes the code for a result. Values outside a field's range are saturated to it. Draws 19
// numbers below 26 from `fillers` (the game's generator, which deals the pieces) for the filler
// letters, in increasing position order, and has no other effect.
[[nodiscard]] ValidationCode makeValidationCode(std::int32_t score, std::int32_t level,
                                                std::int32_t piecesLeft, float versionNumber,
                                                Random& fillers);

struct ValidationCheck {
    bool accepted = false;
    std::string reason; // why not, one line, when not accepted
    // The result the code states, when accepted.
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
    std::string version; // as written in the code, e.g. "2.06"
};

// Whether `code` was made by the game: the right shape, and every check and marker letter as
// the digits demand. Any bytes at all may be passed; the reason names the first fault found.
[[nodiscard]] ValidationCheck checkValidationCode(std::string_view code);

} // namespace orbolith
