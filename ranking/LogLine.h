#pragma once

// The server's log: lines on standard error, each written whole.

#include <string_view>

namespace orbolith::ranking {

// Writes "orbolith-ranking: ", `text` and a line end to standard error in one write, so that
// lines from the connections' threads never interleave.
void logLine(std::string_view text);

} // namespace orbolith::ranking
