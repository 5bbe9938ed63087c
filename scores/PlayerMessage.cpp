#include "scores/PlayerMessage.h"

namespace orbolith {

std::string fillIn(std::string_view text, const std::vector<std::string>& values) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                            text[i + 1] <= '9' &&
                            static_cast<std::size_t>(text[i + 1] - '1') < values.size();
        if (marker) {
            filled += values[static_cast<std::size_t>(text[i + 1] - '1')];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string PlayerMessage::english() const {
    std::vector<std::string> filled;
    filled.reserve(values.size());
    for (const PlayerMessage& part : values) {
        filled.push_back(part.english());
    }
    if (text == nullptr) {
        std::string whole;
        for (const std::string& part : filled) {
            whole += (whole.empty() ? "" : value) + part;
        }
        return filled.empty() ? value : whole;
    }
    std::string shown = plural != nullptr && count != 1 ? plural : text;
    if (plural != nullptr) {
        for (std::size_t at = shown.find("%n"); at != std::string::npos; at = shown.find("%n")) {
            shown.replace(at, 2, std::to_string(count));
        }
    }
    return fillIn(shown, filled);
}

PlayerMessage plainValue(std::string value) {
    return {nullptr, nullptr, 0, std::move(value), {}, StoreMessages};
}

PlayerMessage templated(const char* text, std::vector<PlayerMessage> values) {
    return {text, nullptr, 0, {}, std::move(values), StoreMessages};
}

PlayerMessage counted(const char* one, const char* many, std::int64_t count,
                      std::vector<PlayerMessage> values) {
    return {one, many, count, {}, std::move(values), StoreMessages};
}

PlayerMessage inContext(const char* context, PlayerMessage message) {
    message.context = context;
    return message;
}

PlayerMessage joined(std::vector<PlayerMessage> parts, std::string separator) {
    return {nullptr, nullptr, 0, std::move(separator), std::move(parts), StoreMessages};
}

} // namespace orbolith
