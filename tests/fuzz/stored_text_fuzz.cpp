// Fuzz target of the stored-text readers: any bytes as a stored code, top-10 row or name. The
// readers must neither crash nor overflow (the sanitizers watch), and what they return must keep
// its promises: numbers 0 and up, names of at most eight clean characters in valid UTF-8.

#include "scores/StoredText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Whether `text` is valid UTF-8 with no control character; counts its characters.
bool isCleanUtf8(std::string_view text, std::size_t& characters) {
    characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4 ||
            i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        if (lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return false; // a C1 control character
        }
        i += length;
        ++characters;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const orbolith::CodeFields code = orbolith::readCodeFields(text);
    require(code.score >= 0 && code.score <= 9'999'999);
    require(code.level >= 0 && code.level <= 9'999);
    require(code.piecesLeft >= 0 && code.piecesLeft <= 9'999);

    const orbolith::TopScoreRow row = orbolith::readTopScoreRow(text);
    for (const auto& field : {row.score, row.level, row.piecesLeft}) {
        require(!field || *field >= 0);
    }
    require(row.score || !row.level);
    require(row.level || !row.piecesLeft);

    std::size_t characters = 0;
    const std::string name = orbolith::displayName(text);
    require(isCleanUtf8(name, characters));
    require(characters <= orbolith::NameLength);
    require(orbolith::displayName(name) == name); // shown names show as they are

    (void)orbolith::readNumberField(text);
    return 0;
}
