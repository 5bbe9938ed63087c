#pragma once

// A replay's text around any body bytes, with the check that matches them: the way to a body
// that passes the check but is damaged inside (a number too long, the moves miscounted), which no
// writer makes.

#include "rules/ReplayText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orbolith::testing {

inline std::uint32_t zlibCrc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xffffffffU;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? 0xedb88320U ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xffffffffU;
}

// "ORB1-" and the base 32 of `body` and its check.
inline std::string sealedReplay(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> checked{static_cast<std::uint8_t>(ReplayFormatVersion)};
    checked.insert(checked.end(), body.begin(), body.end());
    std::vector<std::uint8_t> bytes = body;
    const std::uint32_t crc = zlibCrc32(checked);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    static constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string text(ReplayPrefix);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text.push_back(Alphabet[(buffer >> bits) & 31U]);
        }
    }
    if (bits > 0) {
        text.push_back(Alphabet[(buffer << (5 - bits)) & 31U]);
    }
    return text;
}

// The body of a game on seed 1 that claims score 0, level 1, no pieces left, in play, up to its
// count of moves, which follows: `tail`.
inline std::vector<std::uint8_t> bodyBefore(std::vector<std::uint8_t> tail) {
    std::vector<std::uint8_t> body{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    body.insert(body.end(), tail.begin(), tail.end());
    return body;
}

} // namespace orbolith::testing
