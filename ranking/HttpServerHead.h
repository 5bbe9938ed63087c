#pragma once

// A request's head as the HTTP side measures it against its limits, and the answers to heads
// over a limit, which are written straight to the connection's socket.

#include "ranking/RankingService.h"

#include <microhttpd.h>

#include <cstddef>
#include <string_view>

namespace orbolith::ranking {

// The bytes of the request line and headers as a client sends them without extra spaces
// ("NAME: VALUE" lines, the blank line that ends them included), and the number of headers and
// cookies, whose records take room of their own in the library's buffer.
struct HeadSize {
    std::size_t bytes = 0;
    std::size_t records = 0;
};

[[nodiscard]] HeadSize measureHead(MHD_Connection* connection, std::string_view method,
                                   std::string_view target, std::string_view version);

// Writes `answer` whole on the socket `fd` (without its body for a HEAD request) with
// "Connection: close", waiting at most a second, then closes the sending side and reads what
// the client still sends for a quarter of a second, so that closing the socket does not reset
// the connection before the client has read the answer.
void answerOnSocket(int fd, int status, const HttpResponse& answer, bool head,
                    std::string_view contentSecurityPolicy);

} // namespace orbolith::ranking
