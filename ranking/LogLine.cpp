#include "ranking/LogLine.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace orbolith::ranking {

void logLine(std::string_view text) {
    std::string line = "orbolith-ranking: ";
    line.append(text);
    if (line.back() != '\n') {
        line += '\n';
    }
    // One write keeps the line whole: writes to a pipe or file of at most PIPE_BUF bytes are not
    // split, and longer ones only where the reader is too slow.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace orbolith::ranking
