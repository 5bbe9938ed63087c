#pragma once

// orbolith-verify's answer to a replay (rules/ReplayText.h): the rules play it again from its
// seed, and one line says the result its moves reach, or why it is refused (the text cannot be
// read, or a move, named by its number, breaks the rules, or the claimed result is not the one
// reached).

#include "verify/CodeReport.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orbolith {

// The verdict on a replay's text, as one line with its '\n'; `accepted` says whether the replay
// plays by the rules to the result it claims.
[[nodiscard]] std::string reportReplay(std::size_t number, std::string_view text, bool& accepted);

// The same for a line read in pieces: a line longer than any replay is refused by its length.
[[nodiscard]] std::string reportReplay(std::size_t number, const CodeLine& line, bool& accepted);

// The verdict on a replay that could not be had at all (a file that cannot be read): `why`.
[[nodiscard]] std::string refuseReplay(std::size_t number, const std::string& why);

} // namespace orbolith
