#pragma once

// What orbolith-verify does with the text it is given: split it into lines, each a validation
// code or a replay (verify/ReplayReport.h), and answer each with one line of verdict. Kept apart
// from main() so that the tests and the fuzz target can feed it any text, in pieces of any size.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orbolith {

// The most bytes of one line the verifier keeps. A code is far shorter; a longer line is judged
// by these bytes and its length, so that any input takes the same small memory. A line that
// begins as a replay does ("ORB") keeps up to MaxReplayTextLength bytes (about 1.6 MB), the
// longest text a replay can have.
inline constexpr std::size_t MaxKeptLineBytes = 4096;

// A line as the verifier reads it: spaces, tabs and carriage returns around it removed.
struct CodeLine {
    std::string kept;       // the line's first keptBytesLimit(kept) bytes
    std::size_t length = 0; // the whole line's length
};

// Whether text, once the blanks before it are dropped, begins as a replay's text does: "ORB" in
// any letter case. Such a line is checked as a replay, any other as a validation code.
[[nodiscard]] bool looksLikeReplay(std::string_view text);

// How many bytes of a line that begins with `start` the verifier keeps.
[[nodiscard]] std::size_t keptBytesLimit(std::string_view start);

// A code as it was pasted or typed, without the spaces, tabs and carriage returns around it.
[[nodiscard]] std::string_view trimCode(std::string_view text);

// Splits text that arrives in pieces into lines: each ended by '\n', and a last one without it.
// An empty line is a code too (and is rejected as one). Holds at most one line's kept bytes.
class CodeLineSplitter {
public:
    // Called with each line as soon as it is complete; returning false stops the splitting.
    using LineHandler = std::function<bool(const CodeLine&)>;

    // Splits the next piece of text; false if the handler stopped it.
    bool feed(std::string_view piece, const LineHandler& onLine);
    // The text has ended: hands on a last line that had no '\n'; false if the handler stopped.
    bool finish(const LineHandler& onLine);

private:
    void append(char c);
    bool endLine(const LineHandler& onLine);

    CodeLine line;
    std::string heldBlanks;     // blanks after the last other byte, kept only if one follows
    std::size_t blanksHeld = 0; // how many there are, also beyond the kept bytes
    bool started = false;       // any byte of the current line seen
};

// The verdict on the code on a line, as one line with its '\n'; `accepted` says whether the game
// made the code.
[[nodiscard]] std::string reportCode(std::size_t number, const CodeLine& line, bool& accepted);

// The same for a code given whole (an argument): trimmed like a line.
[[nodiscard]] std::string reportCode(std::size_t number, std::string_view code, bool& accepted);

// The verdict on a line or an argument, whichever it holds: a replay (looksLikeReplay) or a code.
// `number` is its place among the lines or the arguments, from 1.
[[nodiscard]] std::string reportLine(std::size_t number, const CodeLine& line, bool& accepted);
[[nodiscard]] std::string reportLine(std::size_t number, std::string_view text, bool& accepted);

} // namespace orbolith
