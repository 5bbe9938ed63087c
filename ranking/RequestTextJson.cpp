// The API's JSON, read by nlohmann's reader through its SAX interface, so that the nesting limit
// and the refusal of repeated member names hold while it reads, and the answers are written by
// the same library.

#include "ranking/RequestText.h"
#include "ranking/RequestTextUtf8.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace orbolith::ranking {

namespace {

using Json = nlohmann::json;

// nlohmann's reader takes only UTF-8 inside strings, where this server passes any other byte on
// to the checks of names and codes, which say what is wrong with it. So before it reads, every
// such byte in a string becomes a stand-in: one of the last 128 characters of Unicode, U+10FF80
// to U+10FFFF (private use), for the bytes 0x80 to 0xFF. A character of that range already in a
// string, written out or escaped, becomes the stand-ins of its own four bytes; turning the
// stand-ins back into bytes then gives every string exactly as it was sent.
constexpr std::uint32_t FirstStandIn = 0x10FF80;

void appendStandIn(std::string& out, unsigned char byte) {
    out += '\xF4';
    out += '\x8F';
    out += static_cast<char>(byte < 0xC0 ? 0xBE : 0xBF);
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

// `text` with each stand-in turned back into its byte; `text` is valid UTF-8, as nlohmann gives.
std::string withBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool four = i + 3 < text.size();
        const auto third = four ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (four && c == 0xF4 && text[i + 1] == '\x8F' && (third == 0xBE || third == 0xBF)) {
            const auto last = static_cast<unsigned char>(text[i + 3]);
            out += static_cast<char>((third == 0xBE ? 0x80 : 0xC0) | (last & 0x3F));
            i += 3;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The value of the escape \uXXXX at `pos`, or -1.
long escapedUnit(std::string_view text, std::size_t pos) {
    if (pos + 6 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u') {
        return -1;
    }
    long value = 0;
    for (std::size_t i = pos + 2; i < pos + 6; ++i) {
        const int digit = utf8::hexValue(text[i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Copies the escape at `pos` (a backslash); an escaped pair for a character of the stand-ins'
// range becomes the stand-ins of its UTF-8 bytes. Returns where the escape ends.
std::size_t appendEscape(std::string_view text, std::size_t pos, std::string& out) {
    const long high = escapedUnit(text, pos);
    const long low = escapedUnit(text, pos + 6);
    if (high == 0xDBFF && low >= 0xDF80 && low <= 0xDFFF) {
        const auto cp = static_cast<std::uint32_t>(0x10FC00 + (low - 0xDC00));
        appendStandIn(out, 0xF4);
        appendStandIn(out, 0x8F);
        appendStandIn(out, static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
        appendStandIn(out, static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        return pos + 12;
    }
    const std::size_t end = std::min(pos + 2, text.size());
    out.append(text.substr(pos, end - pos));
    return end;
}

// Copies the character at `pos` inside a string, a byte of 0x80 or more. Returns where it ends.
std::size_t appendCharacter(std::string_view text, std::size_t pos, std::string& out) {
    std::size_t end = pos;
    const long cp = utf8::decodeAt(text, end);
    if (cp < 0) {
        appendStandIn(out, static_cast<unsigned char>(text[pos]));
        return pos + 1;
    }
    if (cp < static_cast<long>(FirstStandIn)) {
        out.append(text.substr(pos, end - pos));
        return end;
    }
    for (std::size_t i = pos; i < end; ++i) {
        appendStandIn(out, static_cast<unsigned char>(text[i]));
    }
    return end;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// Whether `text` is one JSON number, with nothing before or after it.
bool isNumber(std::string_view text) {
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    const std::size_t whole =
        pos < text.size() && text[pos] == '0' ? pos + 1 : skipDigits(text, pos);
    if (whole == pos) {
        return false;
    }
    pos = whole;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fraction = skipDigits(text, pos + 1);
        if (fraction == pos + 1) {
            return false;
        }
        pos = fraction;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        pos += pos < text.size() && (text[pos] == '+' || text[pos] == '-') ? 1 : 0;
        const std::size_t exponent = skipDigits(text, pos);
        if (exponent == pos) {
            return false;
        }
        pos = exponent;
    }
    return pos == text.size();
}

// Copies the number at `pos`, outside strings, as 0: no number's value is ever read, and
// nlohmann's reader refuses one too large for a double, which JSON allows. What is not a number
// stays as it is, for the reader to refuse. Returns where it ends.
std::size_t appendNumber(std::string_view text, std::size_t pos, std::string& out) {
    const std::size_t end = text.find_first_not_of("0123456789+-.eE", pos);
    const std::string_view run = text.substr(pos, end - pos);
    if (isNumber(run)) {
        out += '0';
    } else {
        out.append(run);
    }
    return end == std::string_view::npos ? text.size() : end;
}

// `text` as nlohmann's reader is given it: stand-ins inside strings, numbers written as 0.
std::string readableText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    bool inString = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (!inString && (c == '-' || isDigit(c))) {
            pos = appendNumber(text, pos, out);
        } else if (inString && c == '\\') {
            pos = appendEscape(text, pos, out);
        } else if (inString && static_cast<unsigned char>(c) >= 0x80) {
            pos = appendCharacter(text, pos, out);
        } else {
            inString = c == '"' ? !inString : inString;
            out += c;
            ++pos;
        }
    }
    return out;
}

// Keeps the members of the outermost object, and refuses, as soon as it is read, a text that
// is no object, a level of nesting past the limit or a member name repeated in its object.
class MemberReader final : public nlohmann::json_sax<Json> {
public:
    static constexpr std::size_t MaxDepth = 32; // levels inside the outermost object

    bool null() override { return takeValue({}); }
    bool boolean(bool) override { return takeValue({}); }
    bool number_integer(number_integer_t) override { return takeValue({}); }
    bool number_unsigned(number_unsigned_t) override { return takeValue({}); }
    bool number_float(number_float_t, const string_t&) override { return takeValue({}); }
    bool string(string_t& text) override { return takeValue(withBytes(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& text) override {
        std::string name = withBytes(text);
        // A repeated name would let two readers of the same text see two different values.
        if (!open_.back().insert(name).second) {
            return false;
        }
        if (open_.size() == 1) {
            current_ = &members_[std::move(name)];
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    JsonMembers takeMembers() { return std::move(members_); }

private:
    bool takeValue(std::optional<std::string> text) {
        if (open_.empty()) {
            return false; // the text is a single value, not an object
        }
        if (open_.size() == 1) {
            *current_ = std::move(text);
        }
        return true;
    }

    bool open(bool object) {
        if (open_.size() > MaxDepth || (open_.empty() && !object)) {
            return false;
        }
        open_.emplace_back(); // the member names seen in it, for an object
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<std::set<std::string, std::less<>>> open_;
    JsonMembers members_;
    std::optional<std::string>* current_ = nullptr;
};

} // namespace

std::optional<JsonMembers> readJsonObject(std::string_view text) {
    // nlohmann's reader skips a byte order mark, which JSON has none of, and takes a NUL byte
    // as the end of the text, where JSON has none outside strings and escapes it inside.
    if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    MemberReader reader;
    if (!Json::sax_parse(readableText(text), &reader, Json::input_format_t::json, true, false)) {
        return std::nullopt;
    }
    return reader.takeMembers();
}

std::string writeJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace orbolith::ranking
