#pragma once

// The text the ranking server reads from requests and writes into its answers: form and query
// decoding, the JSON of the API, the players' names, and escaping for HTML and JSON. No I/O;
// every function takes any bytes at all.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith::ranking {

// Fields of an application/x-www-form-urlencoded text (a form body or a URL's query): pairs
// split at '&', names from values at the first '=', '+' read as a space and %XX as that byte.
// The first of repeated names counts. Empty when a '%' is not followed by two hex digits.
using FormFields = std::map<std::string, std::string, std::less<>>;
[[nodiscard]] std::optional<FormFields> decodeForm(std::string_view text);

// Fields of a multipart/form-data body (a form with a file in it), the boundary read from its
// Content-Type: each part's name and its bytes as sent (a file's contents, untouched). The first
// of repeated names counts. Empty when the body does not hold the parts whole.
[[nodiscard]] std::optional<FormFields> decodeMultipart(std::string_view body,
                                                        std::string_view contentType);

// The members of a JSON object whose values are strings, decoded to UTF-8 bytes; a member with
// a value of another kind is present with no text. Empty when `text` is not exactly one JSON
// object (surrounding white space aside; no byte order mark, no comments), nests more than 32
// levels inside it, repeats a member name in any of its objects, or has an escape for half a
// surrogate pair. Numbers of any size are taken. Raw bytes inside strings are passed through
// unchecked, so that the checks of what they mean (a name, a code) can say what is wrong with
// them. Read by nlohmann's JSON reader.
using JsonMembers = std::map<std::string, std::optional<std::string>, std::less<>>;
[[nodiscard]] std::optional<JsonMembers> readJsonObject(std::string_view text);

inline constexpr int MaxNameCharacters = 16;

struct NameCheck {
    bool accepted = false;
    std::string name;   // the name without its surrounding spaces, when accepted
    std::string reason; // why not, in plain words, when not accepted
};

// A player's name for the ranking: valid UTF-8, 1 to 16 characters once the blanks around it
// (spaces, Hangul fillers, the blank braille pattern) are removed, every character printable (no
// control, format, private-use, separator-of-lines or non-character code points), and at least
// one of them one that can be seen (not only blanks, fillers or combining marks).
[[nodiscard]] NameCheck checkName(std::string_view raw);

// A validation code read from what a player pasted: white space and line breaks anywhere in it are
// dropped, and the letters are put in the code's own case (the digit fields' separators 'x' in
// lower case, the letters after them in upper case), so that the checker sees the code the game
// showed. `problem`, when not empty, names in plain words the first character that cannot be in
// any code, at its position in the code (white space not counted).
struct CodeReading {
    std::string code;
    std::string problem;
};
[[nodiscard]] CodeReading readPastedCode(std::string_view raw);

// `text` with & < > " ' written as character references, safe inside HTML text and quoted
// attribute values.
[[nodiscard]] std::string escapeHtml(std::string_view text);

// `value` as compact JSON text, written by nlohmann's writer: in strings, quotes, backslashes and
// control characters escaped, UTF-8 copied, and bytes that are not UTF-8 written as U+FFFD.
[[nodiscard]] std::string writeJson(const nlohmann::ordered_json& value);

// `text` without the ASCII white space around it.
[[nodiscard]] std::string_view trimAsciiSpace(std::string_view text);

// A whole number written in plain decimal digits, no sign, at most 9 digits.
[[nodiscard]] std::optional<long> readCount(std::string_view text);

} // namespace orbolith::ranking
