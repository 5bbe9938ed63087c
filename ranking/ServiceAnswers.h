#pragma once

// The small pieces every answer of the ranking service is made of: the media types, a JSON
// error, the wait a 503 asks for, the media type a request names, and the two strings a JSON
// submission carries.

#include "ranking/RankingService.h"
#include "ranking/RequestText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace orbolith::ranking::answers {

inline constexpr std::string_view HtmlType = "text/html; charset=utf-8";
inline constexpr std::string_view JsonType = "application/json; charset=utf-8";
inline constexpr std::string_view TextType = "text/plain; charset=utf-8";
inline constexpr std::size_t MaxCachedAnswers = 64;
inline constexpr int DefaultApiLimit = 50;
inline constexpr int MaxApiLimit = 100;
// What a 503 for a database that is down, locked or slow asks the client to wait.
inline constexpr std::string_view RetryAfterSeconds = "5";

inline HttpResponse answer(int status, std::string_view type, std::string body) {
    return {status, std::string(type), std::move(body), {}, nullptr};
}

inline HttpResponse jsonError(int status, std::string_view message) {
    return answer(status, JsonType, writeJson({{"error", message}}) + "\n");
}

inline HttpResponse retryLater(HttpResponse response) {
    response.headers.emplace_back("Retry-After", RetryAfterSeconds);
    return response;
}

// The media type of a Content-Type header, lower case, without parameters.
inline std::string mediaType(std::string_view contentType) {
    std::string type(trimAsciiSpace(contentType.substr(0, contentType.find(';'))));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

// The two string members a JSON submission carries (`{"code": ..., "name": ...}` or
// `{"replay": ..., "name": ...}`), or the answer that refuses the request: 415 for another media
// type, 400 for a body that is no JSON object, 422 when either member is missing or no string.
inline std::variant<HttpResponse, std::pair<std::string, std::string>>
readSubmissionJson(const HttpRequest& request, std::string_view first, std::string_view second) {
    if (mediaType(request.contentType) != "application/json") {
        return jsonError(415, "send JSON, with Content-Type: application/json");
    }
    const auto members = readJsonObject(request.body);
    if (!members) {
        return jsonError(400, "the body is not a well-formed JSON object");
    }
    const auto text = [&](std::string_view name) -> const std::optional<std::string>* {
        const auto it = members->find(name);
        return it == members->end() || !it->second ? nullptr : &it->second;
    };
    const auto* firstValue = text(first);
    const auto* secondValue = text(second);
    if (firstValue == nullptr || secondValue == nullptr) {
        return jsonError(422, "\"" + std::string(first) + "\" and \"" + std::string(second) +
                                  "\" are both needed, as strings");
    }
    return std::pair{**firstValue, **secondValue};
}

} // namespace orbolith::ranking::answers
