#include "ranking/PostgresBatch.h"

#include <map>
#include <unordered_map>

namespace orbolith::ranking::postgres {

ResultKey resultKeyOf(const NewEntry& e) {
    return {e.score, e.level, e.piecesLeft, e.version, e.name};
}

ResultKey resultKeyOf(const StoredEntry& e) {
    return {e.score, e.level, e.piecesLeft, e.version, e.name};
}

void appendToArray(std::string& array, std::string_view value) {
    if (!array.empty()) {
        array += ',';
    }
    array += '"';
    for (const char ch : value) {
        if (ch == '"' || ch == '\\') {
            array += '\\';
        }
        array += ch;
    }
    array += '"';
}

std::vector<std::string> columnArrays(std::span<const NewEntry> entries,
                                      const std::vector<std::size_t>& which) {
    std::vector<std::string> columns(6);
    for (const std::size_t i : which) {
        const NewEntry& e = entries[i];
        appendToArray(columns[0], e.code);
        appendToArray(columns[1], e.name);
        appendToArray(columns[2], std::to_string(e.score));
        appendToArray(columns[3], std::to_string(e.level));
        appendToArray(columns[4], std::to_string(e.piecesLeft));
        appendToArray(columns[5], e.version);
    }
    for (auto& column : columns) {
        column = "{" + column + "}";
    }
    return columns;
}

BatchPlan planBatch(std::span<const NewEntry> entries) {
    BatchPlan plan;
    std::unordered_map<std::string_view, std::size_t> byCode;
    std::map<ResultKey, std::size_t> byResult;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t first = i;
        if (const auto code = byCode.find(entries[i].code); code != byCode.end()) {
            first = code->second;
        } else if (const auto result = byResult.find(resultKeyOf(entries[i]));
                   result != byResult.end()) {
            first = result->second;
        } else {
            byCode.emplace(entries[i].code, i);
            byResult.emplace(resultKeyOf(entries[i]), i);
            plan.firsts.push_back(i);
        }
        plan.firstOf.push_back(first);
    }
    return plan;
}

} // namespace orbolith::ranking::postgres
