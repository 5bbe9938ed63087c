#include "verify/CodeReport.h"

#include "rules/ReplayText.h"
#include "validation/ValidationCode.h"
#include "verify/ReplayReport.h"

#include <algorithm>

namespace orbolith {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Control bytes, DEL and everything beyond ASCII; a space is not foreign.
bool isForeign(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte >= 0x7F;
}

std::string verdict(std::size_t number, const ValidationCheck& check, bool& accepted) {
    accepted = check.accepted;
    std::string text = "code " + std::to_string(number) + ": ";
    if (check.accepted) {
        text += "made by the game: score " + std::to_string(check.score) + ", level " +
                std::to_string(check.level) + ", pieces left " + std::to_string(check.piecesLeft) +
                ", version " + check.version;
    } else {
        text += "REJECTED: " + check.reason;
    }
    return text + '\n';
}

} // namespace

bool looksLikeReplay(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const std::string_view rest = text.substr(static_cast<std::size_t>(first - text.begin()));
    constexpr std::string_view Start = "ORB";
    return rest.size() >= Start.size() &&
           std::equal(Start.begin(), Start.end(), rest.begin(), [](char expected, char c) {
               return expected == c || expected == c - 'a' + 'A';
           });
}

std::size_t keptBytesLimit(std::string_view start) {
    // The kept bytes of a line begin with its first byte that is not a blank.
    return looksLikeReplay(start.substr(0, 3)) ? MaxReplayTextLength : MaxKeptLineBytes;
}

std::string_view trimCode(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    // base() of the reverse search is one past the last byte that is not blank: " AB " gives first
    // 1 and last 3. In text of blanks alone, first is the end and last the beginning, so the
    // result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? text.substr(static_cast<std::size_t>(first - text.begin()),
                                      static_cast<std::size_t>(last - first))
                        : std::string_view();
}

void CodeLineSplitter::append(char c) {
    started = true;
    if (isBlank(c)) {
        if (line.length == 0) {
            return; // before the code
        }
        // Blanks inside the line belong to it; those at its end do not. Held until a byte of
        // another kind shows which, and kept only as far as the line's kept bytes reach.
        if (line.kept.size() + heldBlanks.size() < keptBytesLimit(line.kept)) {
            heldBlanks.push_back(c);
        }
        ++blanksHeld;
        return;
    }
    line.kept += heldBlanks;
    line.length += blanksHeld;
    heldBlanks.clear();
    blanksHeld = 0;
    if (line.kept.size() < keptBytesLimit(line.kept)) {
        line.kept.push_back(c);
    }
    ++line.length;
}

bool CodeLineSplitter::endLine(const LineHandler& onLine) {
    const bool goOn = onLine(line);
    // The handler got a reference to this same line, so it must copy whatever it wants to keep.
    line.kept.clear();
    line.length = 0;
    heldBlanks.clear();
    blanksHeld = 0;
    started = false;
    return goOn;
}

bool CodeLineSplitter::feed(std::string_view piece, const LineHandler& onLine) {
    for (const char c : piece) {
        if (c != '\n') {
            append(c);
        } else if (!endLine(onLine)) {
            // The rest of the piece is dropped unread.
            return false;
        }
    }
    return true;
}

bool CodeLineSplitter::finish(const LineHandler& onLine) {
    // Text that ends in '\n' adds no further line, but a last line of blanks alone has started and
    // is handed on as an empty code.
    return !started || endLine(onLine);
}

std::string reportCode(std::size_t number, const CodeLine& line, bool& accepted) {
    // The line was cut, so its true length is the reason given. If the kept part holds a foreign
    // byte, checkValidationCode judges that part instead.
    if (line.length > line.kept.size() &&
        std::none_of(line.kept.begin(), line.kept.end(), isForeign)) {
        // Too long to keep whole, and nothing in the kept part tells it from a code sooner.
        ValidationCheck check;
        check.reason = std::to_string(line.length) + " characters; a code has " +
                       std::to_string(ValidationCodeLength);
        return verdict(number, check, accepted);
    }
    return verdict(number, checkValidationCode(line.kept), accepted);
}

std::string reportCode(std::size_t number, std::string_view code, bool& accepted) {
    const std::string_view trimmed = trimCode(code);
    return verdict(number, checkValidationCode(trimmed), accepted);
}

std::string reportLine(std::size_t number, const CodeLine& line, bool& accepted) {
    return looksLikeReplay(line.kept) ? reportReplay(number, line, accepted)
                                      : reportCode(number, line, accepted);
}

std::string reportLine(std::size_t number, std::string_view text, bool& accepted) {
    return looksLikeReplay(text) ? reportReplay(number, trimCode(text), accepted)
                                 : reportCode(number, text, accepted);
}

} // namespace orbolith
