#pragma once

// The small pieces every answer of the ranking service is made of: the media types, a JSON
// error, the wait a 503 asks for, and the media type a request names.

#include "ranking/RankingService.h"
#include "ranking/RequestText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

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

} // namespace orbolith::ranking::answers
