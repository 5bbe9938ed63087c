#pragma once

// UTF-8 decoding shared by the readers of names and pasted codes, and the value of a hex digit
// shared by the form and JSON readers. Internal to the request text.

#include <string_view>

namespace orbolith::ranking::utf8 {

// Decodes one UTF-8 sequence at `pos` and moves `pos` past it; the code point, or -1 (with `pos`
// unmoved) for an invalid sequence: overlong forms, surrogates and values past U+10FFFF included.
long decodeAt(std::string_view text, std::size_t& pos);

// The value of a hexadecimal digit, or -1.
inline int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace orbolith::ranking::utf8
