#pragma once

// The ranking's web pages: plain HTML with a little CSS, readable on a phone and on a desktop,
// and no script. Every text that came from outside is escaped here.

#include "ranking/RankingStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

inline constexpr int LeadersPerPage = 50;

// The start of every page, its style and heading, and its end.
[[nodiscard]] std::string pageStart(std::string_view title, std::string_view heading);
[[nodiscard]] std::string pageEnd();

// Page `page` (from 1) of the entries sent as codes, unverified, of `pageCount` pages in all.
[[nodiscard]] std::string leadersPage(std::string_view title,
                                      const std::vector<RankedEntry>& entries, std::int64_t page,
                                      std::int64_t pageCount);

// The form for sending a code or a replay, filled with `code`, `name` and `replay`; `problem`,
// when not empty, says in plain words why the last try was refused.
[[nodiscard]] std::string submitPage(std::string_view title, std::string_view code,
                                     std::string_view name, std::string_view problem,
                                     std::string_view replay = {});

// The answer to an accepted code: the entry, its rank, and a link to it on the leaders page.
// `created` is false when the same code had been sent before.
[[nodiscard]] std::string acceptedPage(std::string_view title, const RankedEntry& ranked,
                                       bool created);

// A short page for everything else that goes wrong: not found, not allowed, too many, ...
[[nodiscard]] std::string messagePage(std::string_view title, std::string_view heading,
                                      std::string_view message);

// The page of unverified codes that shows rank `rank`, and the anchor of an entry on it.
[[nodiscard]] std::int64_t pageOfRank(std::int64_t rank);
[[nodiscard]] std::string entryAnchor(std::int64_t id);

} // namespace orbolith::ranking
