#pragma once

// UTF-8 decoding shared by the readers of names and pasted codes. Internal to the request text.

#include <string_view>

namespace orbolith::ranking::utf8 {

// Decodes one UTF-8 sequence at `pos` and moves `pos` past it; the code point, or -1 (with `pos`
// unmoved) for an invalid sequence: overlong forms, surrogates and values past U+10FFFF included.
long decodeAt(std::string_view text, std::size_t& pos);

} // namespace orbolith::ranking::utf8
