// orbolith-verify: tells validation codes made by the game from forged or mistyped ones.
//
//   orbolith-verify CODE...      checks each argument
//   orbolith-verify < codes.txt  checks each line of standard input
//
// One line of output per code; the exit status is 0 if every code was made by the game, 1 if
// any was not, 2 if there was nothing to check.

#include "verify/CodeReport.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    "usage: orbolith-verify [CODE...]\n"
    "Checks Orbolith validation codes given as arguments, or one per line on standard input.\n";

std::vector<std::string> readCodes(int argc, char** argv) {
    std::vector<std::string> codes(argv + 1, argv + argc);
    if (codes.empty()) {
        codes = orbolith::readCodeLines(std::cin);
    }
    return codes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << Usage;
        return 0;
    }
    const std::vector<std::string> codes = readCodes(argc, argv);
    if (codes.empty()) {
        std::cerr << "orbolith-verify: no codes to check\n" << Usage;
        return 2;
    }
    bool allAccepted = true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        allAccepted = orbolith::reportCode(std::cout, i + 1, codes[i]) && allAccepted;
    }
    return allAccepted ? 0 : 1;
}
