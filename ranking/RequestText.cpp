#include "ranking/RequestText.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orbolith::ranking {

namespace {

int hexValue(char c) {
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
            const int high = hexValue(part[i + 1]);
            const int low = hexValue(part[i + 2]);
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

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A strict reader of one JSON text; keeps the string members of the outermost object.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonMembers> readObjectText() {
        skipSpace();
        if (!peekIs('{')) {
            return std::nullopt;
        }
        JsonMembers members;
        if (!readObject(0, &members)) {
            return std::nullopt;
        }
        skipSpace();
        if (pos_ != text_.size()) {
            return std::nullopt;
        }
        return members;
    }

private:
    static constexpr int MaxDepth = 32;

    bool peekIs(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool take(char c) {
        if (!peekIs(c)) {
            return false;
        }
        ++pos_;
        return true;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool readValue(int depth, std::optional<std::string>* asText) {
        skipSpace();
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if (c == '"') {
            std::string s;
            if (!readString(&s)) {
                return false;
            }
            if (asText != nullptr) {
                *asText = std::move(s);
            }
            return true;
        }
        if (asText != nullptr) {
            asText->reset();
        }
        if (c == '{') {
            return readObject(depth + 1, nullptr);
        }
        if (c == '[') {
            return readArray(depth + 1);
        }
        if (c == 't') {
            return readWord("true");
        }
        if (c == 'f') {
            return readWord("false");
        }
        if (c == 'n') {
            return readWord("null");
        }
        return readNumber();
    }

    bool readWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool readDigits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    bool readNumber() {
        take('-');
        if (take('0')) {
            // a leading zero stands alone
        } else if (!readDigits()) {
            return false;
        }
        if (take('.') && !readDigits()) {
            return false;
        }
        if (peekIs('e') || peekIs('E')) {
            ++pos_;
            if (!take('+')) {
                take('-');
            }
            if (!readDigits()) {
                return false;
            }
        }
        return true;
    }

    bool readArray(int depth) {
        if (depth > MaxDepth || !take('[')) {
            return false;
        }
        skipSpace();
        if (take(']')) {
            return true;
        }
        for (;;) {
            if (!readValue(depth, nullptr)) {
                return false;
            }
            skipSpace();
            if (take(']')) {
                return true;
            }
            if (!take(',')) {
                return false;
            }
        }
    }

    bool readObject(int depth, JsonMembers* members) {
        if (depth > MaxDepth || !take('{')) {
            return false;
        }
        JsonMembers seen;
        skipSpace();
        if (take('}')) {
            return true;
        }
        for (;;) {
            skipSpace();
            std::string name;
            if (!readString(&name)) {
                return false;
            }
            skipSpace();
            if (!take(':')) {
                return false;
            }
            std::optional<std::string> value;
            if (!readValue(depth, &value)) {
                return false;
            }
            if (!seen.emplace(std::move(name), std::move(value)).second) {
                return false; // a repeated name would let two readers see two different values
            }
            skipSpace();
            if (take('}')) {
                break;
            }
            if (!take(',')) {
                return false;
            }
        }
        if (members != nullptr) {
            *members = std::move(seen);
        }
        return true;
    }

    bool readHex4(std::uint32_t* value) {
        if (pos_ + 4 > text_.size()) {
            return false;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(text_[pos_ + static_cast<std::size_t>(i)]);
            if (h < 0) {
                return false;
            }
            v = v * 16 + static_cast<std::uint32_t>(h);
        }
        pos_ += 4;
        *value = v;
        return true;
    }

    bool readEscape(std::string* out) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            *out += c;
            return true;
        case 'b':
            *out += '\b';
            return true;
        case 'f':
            *out += '\f';
            return true;
        case 'n':
            *out += '\n';
            return true;
        case 'r':
            *out += '\r';
            return true;
        case 't':
            *out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t cp = 0;
        if (!readHex4(&cp)) {
            return false;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false; // the second half of a pair, alone
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !readHex4(&low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(*out, cp);
        return true;
    }

    bool readString(std::string* out) {
        if (!take('"')) {
            return false;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!readEscape(out)) {
                    return false;
                }
            } else {
                *out += c;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<FormFields> decodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t eq = pair.find('=');
        auto name = decodeFormPart(pair.substr(0, eq));
        auto value =
            decodeFormPart(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}

std::optional<JsonMembers> readJsonObject(std::string_view text) {
    return JsonReader(text).readObjectText();
}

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

std::string quoteJson(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += Hex[u >> 4];
            out += Hex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string_view trimAsciiSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::optional<long> readCount(std::string_view text) {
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
