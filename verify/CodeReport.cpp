#include "verify/CodeReport.h"

#include "scores/ValidationCode.h"

#include <istream>
#include <ostream>

namespace orbolith {

std::vector<std::string> readCodeLines(std::istream& input) {
    std::vector<std::string> codes;
    for (std::string line; std::getline(input, line);) {
        codes.push_back(line);
    }
    return codes;
}

bool reportCode(std::ostream& out, std::size_t number, std::string_view code) {
    const ValidationCheck check = checkValidationCode(code);
    out << "code " << number << ": ";
    if (check.accepted) {
        out << "made by the game: score " << check.score << ", level " << check.level
            << ", pieces left " << check.piecesLeft << ", version " << check.version;
    } else {
        out << "REJECTED: " << check.reason;
    }
    out << '\n';
    return check.accepted;
}

} // namespace orbolith
