// The reading of multipart/form-data (RFC 7578), as a browser sends a form with a file in it.

#include "ranking/RequestText.h"

#include <algorithm>
#include <cctype>

namespace orbolith::ranking {

namespace {

// The value of parameter `name` in a header value such as `form-data; name="x"`, unquoted.
std::optional<std::string> parameterOf(std::string_view header, std::string_view name) {
    std::size_t at = 0;
    while ((at = header.find(name, at)) != std::string_view::npos) {
        const bool starts = at == 0 || header[at - 1] == ';' || header[at - 1] == ' ';
        const std::size_t after = at + name.size();
        if (starts && after < header.size() && header[after] == '=') {
            std::string_view value = header.substr(after + 1);
            if (value.starts_with('"')) {
                const std::size_t end = value.find('"', 1);
                return end == std::string_view::npos
                           ? std::nullopt
                           : std::optional(std::string(value.substr(1, end - 1)));
            }
            return std::string(trimAsciiSpace(value.substr(0, value.find(';'))));
        }
        at = after;
    }
    return std::nullopt;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::optional<FormFields> decodeMultipart(std::string_view body, std::string_view contentType) {
    const auto boundary = parameterOf(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 70) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + *boundary;
    if (!body.starts_with(delimiter)) {
        return std::nullopt;
    }
    FormFields fields;
    std::size_t at = delimiter.size();
    for (;;) {
        if (body.substr(at).starts_with("--")) {
            return fields; // the closing delimiter
        }
        if (!body.substr(at).starts_with("\r\n")) {
            return std::nullopt;
        }
        at += 2;
        const std::size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string_view::npos) {
            return std::nullopt;
        }
        std::optional<std::string> name;
        for (std::string_view head = body.substr(at, headEnd - at); !head.empty();) {
            const std::size_t lineEnd = head.find("\r\n");
            const std::string_view line = head.substr(0, lineEnd);
            if (startsWithNoCase(line, "content-disposition:")) {
                name = parameterOf(line.substr(20), "name");
            }
            head =
                lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
        }
        const std::size_t valueStart = headEnd + 4;
        const std::size_t next = body.find("\r\n" + delimiter, valueStart);
        if (next == std::string_view::npos || !name) {
            return std::nullopt;
        }
        fields.emplace(*name, std::string(body.substr(valueStart, next - valueStart)));
        at = next + 2 + delimiter.size();
    }
}

} // namespace orbolith::ranking
