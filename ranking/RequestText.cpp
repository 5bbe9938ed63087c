// Forms and queries, the escaping for HTML, and plain counts.

#include "ranking/RequestText.h"
#include "ranking/RequestTextUtf8.h"

#include <utility>

namespace orbolith::ranking {

namespace {

std::optional<std::string> decodeFormPart(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= part.size()) {
                return std::nullopt;
            }
            const int high = utf8::hexValue(part[i + 1]);
            const int low = utf8::hexValue(part[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<FormFields> decodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        // Without an '&', amp is npos: the pair is all that remains, and text becomes empty, which
        // ends the loop.
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded %26 or %3D stays inside its name or
        // value. "a=b=c" gives the value "b=c", and a pair without '=' gets an empty one.
        auto name = decodeFormPart(pair.substr(0, eq));
        auto value =
            decodeFormPart(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        // emplace leaves an existing name alone, which is what makes the first of repeated names
        // count.
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}

// Going byte by byte suits UTF-8, as the bytes of multi-byte characters are all 0x80 or above.
// Escape a text once: a second pass would escape the ampersands of the first.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view trimAsciiSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(Space);
    // Covers empty and all-space text, for which substr would throw. Otherwise the result is a
    // view into text and lives no longer than its bytes.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::optional<long> readCount(std::string_view text) {
    // Nine digits reach at most 999999999, which fits even a 32-bit long, so the loop cannot
    // overflow. Leading zeros count as digits.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace orbolith::ranking
