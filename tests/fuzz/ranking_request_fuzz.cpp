// Fuzz target of the ranking server's own reading of requests: any bytes as a form body or query,
// as the API's JSON, and as a player's name. The promises: nothing crashes or reads out of
// bounds; a decoded form encodes and decodes to the same fields; every string member the JSON
// reader returns survives being written back with writeJson and read again; an accepted name is
// 1-16 characters cut from the input without its surrounding spaces; a pasted code reads either
// to a problem or to code characters alone, in the code's own case, and reads again to itself;
// and escaped HTML holds no character that could open markup or end an attribute.

#include "ranking/RequestText.h"
#include "rules/ReplayText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace orbolith::ranking;

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string percentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += '%';
        out += Hex[u >> 4];
        out += Hex[u & 0xF];
    }
    return out;
}

void checkForm(std::string_view text) {
    const auto fields = decodeForm(text);
    if (!fields) {
        return;
    }
    std::string encoded;
    for (const auto& [name, value] : *fields) {
        if (name.empty() && value.empty()) {
            continue;
        }
        encoded += (encoded.empty() ? "" : "&") + percentEncode(name) + "=" + percentEncode(value);
    }
    auto again = decodeForm(encoded);
    require(again.has_value());
    std::erase_if(*again, [](const auto& f) { return f.first.empty() && f.second.empty(); });
    auto original = *fields;
    std::erase_if(original, [](const auto& f) { return f.first.empty() && f.second.empty(); });
    require(*again == original);
}

void checkJson(std::string_view text) {
    const auto members = readJsonObject(text);
    if (!members) {
        return;
    }
    for (const auto& [name, value] : *members) {
        if (!value) {
            continue;
        }
        // Written as the answers are (bytes that are not UTF-8 as U+FFFD) and read again, it
        // writes the same: the same string when it was UTF-8, since the writer loses nothing else.
        const std::string written = writeJson(nlohmann::ordered_json{{"v", *value}});
        const auto again = readJsonObject(written);
        require(again.has_value() && again->at("v").has_value());
        require(writeJson(nlohmann::ordered_json{{"v", *again->at("v")}}) == written);
    }
}

void checkNameText(std::string_view text) {
    const NameCheck check = checkName(text);
    if (check.accepted) {
        require(!check.name.empty());
        require(text.find(check.name) != std::string_view::npos);
        require(check.name.front() != ' ' && check.name.back() != ' ');
        std::size_t characters = 0;
        for (const char c : check.name) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
            require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
        require(characters >= 1 && characters <= static_cast<std::size_t>(MaxNameCharacters));
    } else {
        require(!check.reason.empty());
    }
    const std::string escaped = escapeHtml(text);
    require(escaped.find_first_of("<>\"'") == std::string::npos);
}

void checkPastedCode(std::string_view text) {
    const CodeReading reading = readPastedCode(text);
    if (!reading.problem.empty()) {
        return;
    }
    require(reading.code.size() <= text.size());
    for (std::size_t i = 0; i < reading.code.size(); ++i) {
        const char c = reading.code[i];
        const bool digitFields = i < 23;
        require((c >= '0' && c <= '9') || c == '.' || (c >= 'A' && c <= 'Z') ||
                (c >= 'a' && c <= 'z'));
        require(digitFields ? c != 'X' : !(c >= 'a' && c <= 'z'));
    }
    const CodeReading again = readPastedCode(reading.code);
    require(again.problem.empty() && again.code == reading.code);
}

// The replay route's body: its JSON, the replay in it read (and, when it reads, written to its
// one text, which reads again to the same replay), and the same bytes as a form with a file.
void checkReplayBody(std::string_view text) {
    if (const auto members = readJsonObject(text)) {
        if (const auto it = members->find("replay"); it != members->end() && it->second) {
            const orbolith::ReplayReading reading = orbolith::readReplay(*it->second);
            if (reading.replay) {
                const std::string canonical = orbolith::writeReplay(*reading.replay);
                const orbolith::ReplayReading again = orbolith::readReplay(canonical);
                require(again.replay && *again.replay == *reading.replay);
            } else {
                require(!reading.reason.empty());
            }
        }
    }
    if (const auto parts = decodeMultipart(text, "multipart/form-data; boundary=x")) {
        for (const auto& [name, value] : *parts) {
            require(value.size() <= text.size() && name.size() <= text.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkForm(text);
    checkJson(text);
    checkNameText(text);
    checkPastedCode(text);
    checkReplayBody(text);
    return 0;
}
