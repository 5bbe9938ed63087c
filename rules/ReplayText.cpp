#include "rules/ReplayText.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace orbolith {

namespace {

constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

constexpr std::uint8_t FlagGameOver = 1;
constexpr std::uint8_t FlagDaily = 2;

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xedb88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr auto CrcTable = makeCrcTable();

std::uint32_t crc32(const Bytes& bytes, std::size_t count) {
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = 0; i < count; ++i) {
        crc = CrcTable[(crc ^ bytes[i]) & 0xffU] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffU;
}

void putNumber(Bytes& bytes, std::uint32_t value) {
    while (value >= 0x80U) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80U));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void putBigEndian(Bytes& bytes, std::uint64_t value, int count) {
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::string toBase32(const Bytes& bytes) {
    std::string text;
    text.reserve(bytes.size() * 8 / 5 + 1);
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

// Each byte's value as a digit of the body: its place in the alphabet in either case, O read as
// 0 and I and L as 1; -1 for a byte no body holds.
constexpr std::array<std::int8_t, 256> makeDigitValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t n = 0; n < Alphabet.size(); ++n) {
        const auto upper = static_cast<unsigned char>(Alphabet[n]);
        values[upper] = static_cast<std::int8_t>(n);
        if (upper >= 'A' && upper <= 'Z') {
            values[upper - 'A' + 'a'] = static_cast<std::int8_t>(n);
        }
    }
    for (const char zero : {'O', 'o'}) {
        values[static_cast<unsigned char>(zero)] = 0;
    }
    for (const char one : {'I', 'i', 'L', 'l'}) {
        values[static_cast<unsigned char>(one)] = 1;
    }
    return values;
}

constexpr auto DigitValues = makeDigitValues();

int base32Value(char c) {
    return DigitValues[static_cast<unsigned char>(c)];
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The bytes that reading the body gives, or the reason it cannot be read.
class BodyReader {
public:
    explicit BodyReader(const Bytes& read) : bytes(read) {}

    [[nodiscard]] bool failed() const { return !why.empty(); }
    [[nodiscard]] const std::string& reason() const { return why; }
    [[nodiscard]] const ReplayFault& fault() const { return what; }
    [[nodiscard]] std::size_t remaining() const { return end - at; }
    void stopBefore(std::size_t tail) { end = bytes.size() - tail; }

    std::uint8_t byte(ReplayField field) {
        if (at >= end) {
            fail(fieldFault(ReplayFaultKind::EndsBefore, field),
                 std::string("it ends before its ") + fieldName(field));
            return 0;
        }
        return bytes[at++];
    }

    std::uint64_t bigEndian(int count, ReplayField field) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | byte(field);
        }
        return value;
    }

    // An unsigned LEB128 number up to the largest int32, in its shortest form.
    std::int32_t number(ReplayField field) {
        const std::string name = fieldName(field);
        std::uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t next = byte(field);
            if (failed()) {
                return 0;
            }
            value |= static_cast<std::uint64_t>(next & 0x7fU) << shift;
            if ((next & 0x80U) == 0) {
                if (next == 0 && shift > 0) {
                    fail(fieldFault(ReplayFaultKind::NotShortest, field),
                         "its " + name + " is not written in its shortest form");
                } else if (value >
                           static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                    fail(fieldFault(ReplayFaultKind::TooLarge, field),
                         "its " + name + " is too large");
                }
                return static_cast<std::int32_t>(value);
            }
        }
        fail(fieldFault(ReplayFaultKind::TooLarge, field), "its " + name + " is too large");
        return 0;
    }

    void fail(ReplayFault fault, std::string reason) {
        if (why.empty()) {
            what = std::move(fault);
            what.damaged = true;
            why = std::move(reason);
        }
    }

private:
    const Bytes& bytes;
    std::size_t at = 0;
    std::size_t end = bytes.size();
    std::string why;
    ReplayFault what;
};

ReplayReading refused(ReplayFault fault, std::string reason) {
    return {std::nullopt, std::move(reason), std::move(fault)};
}

ReplayReading refused(ReplayFaultKind kind, std::string reason) {
    return refused(faultOf(kind), std::move(reason));
}

// The text without white space, and the version its prefix names; -1 when it names none.
struct Prefixed {
    std::string compact;
    long long version = -1;
    std::size_t bodyStart = 0;
};

Prefixed splitPrefix(std::string_view text) {
    Prefixed split;
    split.compact.reserve(text.size());
    for (const char c : text) {
        if (!isSpace(c)) {
            split.compact.push_back(c);
        }
    }
    const std::string& compact = split.compact;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    if (compact.size() < 5 || upper(compact[0]) != 'O' || upper(compact[1]) != 'R' ||
        upper(compact[2]) != 'B') {
        return split;
    }
    std::size_t at = 3;
    long long version = 0;
    while (at < compact.size() && at < 12 && compact[at] >= '0' && compact[at] <= '9') {
        version = version * 10 + (compact[at] - '0');
        ++at;
    }
    if (at == 3 || at >= compact.size() || compact[at] != '-') {
        return split;
    }
    split.version = version;
    split.bodyStart = at + 1;
    return split;
}

std::optional<Bytes> fromBase32(std::string_view body) {
    Bytes bytes;
    bytes.reserve(body.size() * 5 / 8);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : body) {
        const int value = base32Value(c);
        if (value < 0) {
            return std::nullopt;
        }
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    if (bits >= 5 || (buffer & ((1U << bits) - 1U)) != 0) {
        return std::nullopt; // a character too many, or bits after the last byte
    }
    return bytes;
}

std::optional<char> firstForeignCharacter(std::string_view body) {
    for (const char c : body) {
        if (base32Value(c) < 0) {
            return c;
        }
    }
    return std::nullopt;
}

std::string characterName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7f) {
        return std::string("\"") + c + "\"";
    }
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    return std::string("byte 0x") + Hex[code >> 4] + Hex[code & 15U];
}

} // namespace

std::string writeReplay(const Replay& replay) {
    Bytes bytes;
    bytes.reserve(replay.moves.size() + 40);
    bytes.push_back(static_cast<std::uint8_t>(ReplayFormatVersion));
    putNumber(bytes, static_cast<std::uint32_t>(replay.rulesVersion));
    const auto flags = static_cast<std::uint8_t>((replay.result.gameOver ? FlagGameOver : 0) |
                                                 (replay.day ? FlagDaily : 0));
    bytes.push_back(flags);
    putBigEndian(bytes, replay.seed, 8);
    if (replay.day) {
        putNumber(bytes, static_cast<std::uint32_t>(*replay.day));
    }
    putNumber(bytes, static_cast<std::uint32_t>(replay.result.score));
    putNumber(bytes, static_cast<std::uint32_t>(replay.result.level));
    putNumber(bytes, static_cast<std::uint32_t>(replay.result.piecesLeft));
    putNumber(bytes, static_cast<std::uint32_t>(replay.moves.size()));
    for (const Move& move : replay.moves) {
        bytes.push_back(static_cast<std::uint8_t>((move.rotation & 3) << 6 | (move.col & 7) << 3 |
                                                  (move.row & 7)));
    }
    putBigEndian(bytes, crc32(bytes, bytes.size()), 4);
    // The format version's byte is in the check but not in the body: the prefix says it.
    const Bytes body(bytes.begin() + 1, bytes.end());
    return std::string(ReplayPrefix) + toBase32(body);
}

ReplayReading readReplay(std::string_view text) {
    if (text.size() > MaxReplayTextLength) {
        return refused(ReplayFaultKind::TooLong, "it is longer than the replay of any game");
    }
    const Prefixed split = splitPrefix(text);
    if (split.version < 0) {
        return refused(ReplayFaultKind::NotAReplay, "it is not a replay: a replay begins with \"" +
                                                        std::string(ReplayPrefix) + "\"");
    }
    if (split.version != ReplayFormatVersion) {
        return refused(
            numberFault(ReplayFaultKind::FormatVersion, split.version, ReplayFormatVersion),
            "it is a replay of format version " + std::to_string(split.version) +
                ", and this program reads version " + std::to_string(ReplayFormatVersion));
    }
    const std::string_view body = std::string_view(split.compact).substr(split.bodyStart);
    if (const auto foreign = firstForeignCharacter(body)) {
        return refused(characterFault(*foreign),
                       "it holds " + characterName(*foreign) +
                           ", which no replay holds (digits and letters only)");
    }
    auto decoded = fromBase32(body);
    if (!decoded || decoded->size() < 4 + 1 + 1 + 8) {
        return refused(ReplayFaultKind::CutShort, "it is cut short or has characters too many");
    }
    Bytes bytes;
    bytes.reserve(decoded->size() + 1);
    bytes.push_back(static_cast<std::uint8_t>(ReplayFormatVersion));
    bytes.insert(bytes.end(), decoded->begin(), decoded->end());
    const std::size_t checked = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (std::size_t i = checked; i < bytes.size(); ++i) {
        stored = (stored << 8) | bytes[i];
    }
    if (stored != crc32(bytes, checked)) {
        return refused(ReplayFaultKind::CheckMismatch,
                       "its check does not match: a character was typed wrong, lost or added");
    }

    BodyReader reader(bytes);
    reader.stopBefore(4);
    reader.byte(ReplayField::FormatVersion);
    Replay replay;
    replay.rulesVersion = reader.number(ReplayField::RulesVersion);
    const std::uint8_t flags = reader.byte(ReplayField::Flags);
    if ((flags & ~(FlagGameOver | FlagDaily)) != 0) {
        reader.fail(faultOf(ReplayFaultKind::UnknownFlags),
                    "its flags hold bits this program does not know");
    }
    replay.seed = reader.bigEndian(8, ReplayField::Seed);
    if ((flags & FlagDaily) != 0) {
        replay.day = reader.number(ReplayField::Day);
    }
    replay.result.score = reader.number(ReplayField::Score);
    replay.result.level = reader.number(ReplayField::Level);
    replay.result.piecesLeft = reader.number(ReplayField::PiecesLeft);
    replay.result.gameOver = (flags & FlagGameOver) != 0;
    const std::int32_t count = reader.number(ReplayField::MoveCount);
    if (!reader.failed() && static_cast<std::size_t>(count) > MaxReplayMoves) {
        reader.fail(numberFault(ReplayFaultKind::TooManyMoves, count,
                                static_cast<std::int64_t>(MaxReplayMoves)),
                    std::to_string(count) + " moves are more than any game holds (" +
                        std::to_string(MaxReplayMoves) + ")");
    }
    if (!reader.failed() && static_cast<std::size_t>(count) != reader.remaining()) {
        reader.fail(numberFault(ReplayFaultKind::SaysMoves, count,
                                static_cast<std::int64_t>(reader.remaining())),
                    "it says " + std::to_string(count) + " moves and holds " +
                        std::to_string(reader.remaining()));
    }
    if (reader.failed()) {
        return refused(reader.fault(), "it is damaged: " + reader.reason());
    }
    replay.moves.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t move = reader.byte(ReplayField::Moves);
        replay.moves.push_back({(move >> 3) & 7, move & 7, move >> 6});
    }
    return {std::move(replay), {}, {}};
}

} // namespace orbolith
