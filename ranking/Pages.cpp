#include "ranking/Pages.h"

#include "ranking/RequestText.h"

namespace orbolith::ranking {

namespace {

constexpr std::string_view Style = R"css(
body{font-family:system-ui,"DejaVu Sans",sans-serif;margin:0 auto;max-width:60rem;padding:1rem;
color:#1d2430;background:#f4f6fa;line-height:1.4}
h1{font-size:1.5rem;margin:.2rem 0 1rem}
a{color:#1f5fae}
nav{margin:1rem 0;display:flex;gap:1rem;flex-wrap:wrap}
.scroll{overflow-x:auto}
table{border-collapse:collapse;width:100%;background:#fff;font-variant-numeric:tabular-nums}
th,td{padding:.35rem .6rem;border-bottom:1px solid #dde3ec;text-align:right;white-space:nowrap}
th{background:#e6ebf3;font-weight:600}
td.name,th.name{text-align:left;white-space:normal;overflow-wrap:anywhere}
tr:target{background:#fff3b8}
form{display:grid;gap:.6rem;background:#fff;padding:1rem;border:1px solid #dde3ec}
label{font-weight:600}
textarea,input{font:inherit;padding:.4rem;width:100%;box-sizing:border-box}
textarea{font-family:"DejaVu Sans Mono",monospace;overflow-wrap:anywhere}
button{font:inherit;padding:.5rem 1.2rem;justify-self:start}
.problem{background:#fde4e4;border:1px solid #d88;padding:.6rem}
.done{background:#e2f5e4;border:1px solid #8c8;padding:.6rem}
@media (max-width:40rem){body{padding:.5rem}th,td{padding:.3rem .35rem;font-size:.9rem}
.wide{display:none}}
.board{max-width:24rem;width:100%;height:auto;background:#fff;border:1px solid #dde3ec}
.badge{background:#e2f5e4;border:1px solid #8c8;padding:0 .3rem;font-size:.8rem}
)css";

} // namespace

// Opens the document up to and including the h1; the caller must finish it with pageEnd. The
// reserve spares repeated reallocation while a page grows and is no limit.
std::string pageStart(std::string_view title, std::string_view heading) {
    std::string html;
    html.reserve(12 * 1024);
    html += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<title>";
    // With heading "Code accepted" and title "T" this gives "Code accepted - T"; equal texts
    // appear once. The conditional yields a string_view, here over a temporary string that lives
    // until the end of the statement, so escapeHtml has read it by then.
    html +=
        escapeHtml(heading == title ? title : std::string(heading) + " - " + std::string(title));
    html += "</title><style>";
    html += Style;
    html += "</style></head><body>\n<h1>";
    html += escapeHtml(heading);
    html += "</h1>\n";
    return html;
}

std::string pageEnd() {
    return "</body></html>\n";
}

namespace {

// What a code proves, in one line, on every page that shows or takes results.
constexpr std::string_view ProofNote =
    "<p id=\"proof\"><small>A validation code shows that the game's code maker wrote the "
    "result; it cannot prove that the game was played, or who played it.</small></p>\n";

// The difference between the two boards, on the page of codes.
constexpr std::string_view UnverifiedNote =
    "<p id=\"unverified\">These results were sent as validation codes and are unverified: the "
    "server has only the numbers. A game sent as a replay is played again here, move by move, and "
    "ranks among the <a href=\"/\">verified leaders</a>.</p>\n";

std::string number(std::int64_t n) {
    return std::to_string(n);
}

// The cells must keep the order of the header row in leadersPage, and the "wide" class must be on
// the same columns in both, or narrow screens show values under the wrong heading.
void appendRow(std::string& html, const RankedEntry& r) {
    const StoredEntry& e = r.entry;
    html += "<tr id=\"";
    html += entryAnchor(e.id);
    html += "\"><td>";
    html += number(r.rank);
    html += "</td><td class=\"name\">";
    html += escapeHtml(e.name);
    html += "</td><td>";
    html += number(e.score);
    html += "</td><td>";
    html += number(e.level);
    html += "</td><td>";
    html += number(e.piecesLeft);
    html += "</td><td class=\"wide\">";
    html += escapeHtml(e.version);
    html += "</td><td class=\"wide\"><time datetime=\"";
    html += escapeHtml(e.submittedAt);
    html += "\">";
    // Shows the first ten characters, which is the date when the text starts as YYYY-MM-DD; the
    // datetime attribute keeps the full value. A shorter string is shown whole, as substr only
    // clips the length.
    html += escapeHtml(e.submittedAt.substr(0, 10));
    html += "</time></td></tr>\n";
}

} // namespace

// Ranks count from 1, hence the subtraction before dividing: with 50 per page, rank 50 gives 49 /
// 50 + 1 = 1 and rank 51 gives 50 / 50 + 1 = 2.
std::int64_t pageOfRank(std::int64_t rank) {
    return (rank - 1) / LeadersPerPage + 1;
}

// Serves both as the row's id and as the link's fragment, so changing it here keeps the two in
// step.
std::string entryAnchor(std::int64_t id) {
    return "entry-" + std::to_string(id);
}

std::string leadersPage(std::string_view title, const std::vector<RankedEntry>& entries,
                        std::int64_t page, std::int64_t pageCount) {
    std::string html = pageStart(title, "Unverified codes");
    html += "<nav><a href=\"/\">The verified leaders</a><a href=\"/submit\">Send a validation "
            "code</a></nav>\n";
    html += UnverifiedNote;
    if (entries.empty()) {
        html += "<p>No results yet. Finish a game, copy its validation code and "
                "<a href=\"/submit\">send it in</a>.</p>\n";
    } else {
        html += "<div class=\"scroll\"><table>\n<thead><tr><th>Rank</th><th class=\"name\">Name"
                "</th><th>Score</th><th>Level</th><th>Pieces left</th><th class=\"wide\">Version"
                "</th><th class=\"wide\">Arrived</th></tr></thead>\n<tbody>\n";
        for (const RankedEntry& r : entries) {
            appendRow(html, r);
        }
        html += "</tbody></table></div>\n";
    }
    if (pageCount > 1) {
        html += "<nav>";
        if (page > 1) {
            html +=
                "<a href=\"/unverified?page=" + number(page - 1) + "\" rel=\"prev\">Previous</a>";
        }
        html += "<span>Page " + number(page) + " of " + number(pageCount) + "</span>";
        if (page < pageCount) {
            html += "<a href=\"/unverified?page=" + number(page + 1) + "\" rel=\"next\">Next</a>";
        }
        html += "</nav>\n";
    }
    html += ProofNote;
    html += pageEnd();
    return html;
}

std::string submitPage(std::string_view title, std::string_view code, std::string_view name,
                       std::string_view problem, std::string_view replay) {
    std::string html = pageStart(title, "Send a validation code");
    html += "<p>Every finished game shows a validation code. Paste it here with the name to show "
            "in the ranking. Or send the game's replay, pasted or as its .orbolith-replay file: "
            "the server plays it again and ranks it among the verified leaders.</p>\n";
    if (!problem.empty()) {
        html += "<p class=\"problem\" role=\"alert\" id=\"problem\">";
        html += escapeHtml(problem);
        html += "</p>\n";
    }
    // The box to fill next takes the focus: the name once the code is there. The code box takes
    // a code wrapped over several lines (the server drops the line breaks); the name box stops at
    // the server's limit.
    const std::string_view focusCode = code.empty() && replay.empty() ? " autofocus" : "";
    const std::string_view focusName = code.empty() ? "" : " autofocus";
    const std::string limit = std::to_string(MaxNameCharacters);
    html += "<form method=\"post\" action=\"/submit\" accept-charset=\"utf-8\">\n"
            "<label for=\"code\">Validation code</label>\n"
            "<textarea id=\"code\" name=\"code\" rows=\"4\" maxlength=\"400\" required "
            "spellcheck=\"false\" autocomplete=\"off\"";
    html += focusCode;
    html += ">";
    html += escapeHtml(code);
    html += "</textarea>\n<label for=\"name\">Name (1 to " + limit +
            " characters)</label>\n<input id=\"name\" name=\"name\" maxlength=\"" + limit +
            "\" required";
    html += focusName;
    html += " value=\"";
    html += escapeHtml(replay.empty() ? name : std::string_view{});
    html += "\">\n<button type=\"submit\" id=\"send\">Send</button>\n</form>\n";
    // A replay's form of its own, since a file goes only in multipart/form-data.
    html += "<h2>Or send the game's replay</h2>\n<form method=\"post\" action=\"/submit/replay\" "
            "accept-charset=\"utf-8\" enctype=\"multipart/form-data\">\n"
            "<label for=\"replay\">The replay, pasted</label>\n"
            "<textarea id=\"replay\" name=\"replay\" rows=\"4\" spellcheck=\"false\" "
            "autocomplete=\"off\">";
    html += escapeHtml(replay);
    html += "</textarea>\n<label for=\"replayfile\">Or its replay file</label>\n"
            "<input type=\"file\" id=\"replayfile\" name=\"replayfile\" "
            "accept=\".orbolith-replay,text/plain\">\n<label for=\"replay-name\">Name (1 to " +
            limit + " characters)</label>\n<input id=\"replay-name\" name=\"name\" maxlength=\"" +
            limit + "\" required";
    html += replay.empty() ? "" : " autofocus";
    html += " value=\"";
    html += escapeHtml(replay.empty() ? std::string_view{} : name);
    html += "\">\n<button type=\"submit\" id=\"send-replay\">Send the replay</button>\n"
            "</form>\n<nav><a href=\"/\">The leaders</a></nav>\n";
    html += ProofNote;
    html += pageEnd();
    return html;
}

std::string acceptedPage(std::string_view title, const RankedEntry& ranked, bool created) {
    const StoredEntry& e = ranked.entry;
    std::string html = pageStart(title, "Code accepted");
    html += "<p class=\"done\" id=\"accepted\">";
    if (created) {
        html += "Your code was accepted: " + escapeHtml(e.name) + " is at rank " +
                number(ranked.rank) + ".";
    } else {
        html += "This code was already in the ranking, as " + escapeHtml(e.name) + " at rank " +
                number(ranked.rank) + ".";
    }
    html += "</p>\n<p>Score " + number(e.score) + ", level " + number(e.level) + ", " +
            number(e.piecesLeft) + " pieces left, version " + escapeHtml(e.version) + ".</p>\n";
    html += "<nav><a id=\"see-entry\" href=\"/unverified?page=" + number(pageOfRank(ranked.rank)) +
            "#" + entryAnchor(e.id) +
            "\">See it among the leaders</a><a href=\"/submit\">Send another "
            "code</a></nav>\n";
    html += ProofNote;
    html += pageEnd();
    return html;
}

std::string messagePage(std::string_view title, std::string_view heading,
                        std::string_view message) {
    std::string html = pageStart(title, heading);
    html += "<p>";
    html += escapeHtml(message);
    html += "</p>\n<nav><a href=\"/\">The leaders</a><a href=\"/submit\">Send a validation code"
            "</a></nav>\n";
    html += pageEnd();
    return html;
}

} // namespace orbolith::ranking
