#include "ranking/GamePages.h"

#include "ranking/Pages.h"
#include "ranking/RequestText.h"
#include "rules/DailySeed.h"

namespace orbolith::ranking {

namespace {

constexpr int CellPixels = 40;

// What a replay proves, in one line, wherever verified games are shown.
constexpr std::string_view ReplayNote =
    "<p id=\"proof\"><small>Verified: the server played each game again from its replay with the "
    "game's own rules and ranks the result it reached. A replay proves that the moves make that "
    "game; it cannot prove who chose them (a program can play too), nor that the seed was not "
    "picked among many.</small></p>\n";

std::string digits(std::int64_t n) {
    return std::to_string(n);
}

std::string gameLink(const StoredGame& g) {
    return "/games/" + digits(g.id);
}

void appendGameRow(std::string& html, std::int64_t rank, const StoredGame& g) {
    html += "<tr id=\"" + gameAnchor(g.id) + "\"><td>" + digits(rank) +
            "</td><td class=\"name\"><a href=\"" + gameLink(g) + "\">" + escapeHtml(g.name) +
            "</a> <span class=\"badge\">verified</span></td><td>" + digits(g.score) + "</td><td>" +
            digits(g.level) + "</td><td>" + digits(g.piecesLeft) + "</td><td class=\"wide\">" +
            (g.day ? formatDay(*g.day) : std::string("-")) +
            "</td><td class=\"wide\"><time datetime=\"" + escapeHtml(g.submittedAt) + "\">" +
            escapeHtml(g.submittedAt.substr(0, 10)) + "</time></td></tr>\n";
}

constexpr std::string_view GameTableHead =
    "<div class=\"scroll\"><table>\n<thead><tr><th>Rank</th><th class=\"name\">Name</th>"
    "<th>Score</th><th>Level</th><th>Pieces left</th><th class=\"wide\">Daily</th>"
    "<th class=\"wide\">Arrived</th></tr></thead>\n<tbody>\n";

std::string cellCenter(int index) {
    return digits(index * CellPixels + CellPixels / 2);
}

std::string describeMove(const GameView& view) {
    if (!view.move) {
        return "<p id=\"move-text\">Before the first move: the first piece is dealt.</p>\n";
    }
    const TurnOutcome& o = view.outcome;
    const Move& m = *view.move;
    std::string text = "<p id=\"move-text\">Move " + digits(static_cast<std::int64_t>(view.shown)) +
                       ": the piece placed with its anchor at column " + digits(m.col + 1) +
                       ", row " + digits(m.row + 1) + ", turned " + digits(m.rotation) +
                       (m.rotation == 1 ? " quarter turn" : " quarter turns") + ". ";
    const int squares = o.clearing.squares.count;
    text += squares == 0
                ? std::string("No squares cleared. ")
                : digits(squares) + (squares == 1 ? " square" : " squares") + " cleared (at";
    for (int i = 0; i < squares; ++i) {
        const BoxCell c = o.clearing.squares.corners[static_cast<std::size_t>(i)];
        text += (i == 0 ? " " : ", ") + std::string("column ") + digits(c.col + 1) + " row " +
                digits(c.row + 1);
    }
    if (squares > 0) {
        text += "). ";
    }
    const std::int32_t bonus = o.levelEnd ? o.levelEnd->bonus : 0;
    text += "Points: " + digits(o.placing.points + o.clearing.points + bonus) + " (" +
            digits(o.placing.points) + " for the piece, " + digits(o.clearing.points) +
            " for the squares";
    if (o.levelEnd) {
        text += ", " + digits(bonus) + " for the empty cells as level " +
                digits(o.levelEnd->level - 1) + " ended";
    }
    text += "). Score after it: " + digits(view.scoreAfter) + ".";
    if (o.gameOver) {
        text += " The next piece fits nowhere: the game is over.";
    }
    return text + "</p>\n";
}

std::string moveLink(const StoredGame& g, std::size_t move, std::string_view id,
                     std::string_view label, bool active) {
    if (!active) {
        return "<span>" + std::string(label) + "</span>";
    }
    return "<a id=\"" + std::string(id) + "\" href=\"" + gameLink(g) +
           "?move=" + digits(static_cast<std::int64_t>(move)) + "\">" + std::string(label) + "</a>";
}

} // namespace

std::string gameAnchor(std::int64_t id) {
    return "game-" + std::to_string(id);
}

std::string verifiedLeadersPage(std::string_view title, const std::vector<RankedGame>& games,
                                std::int64_t page, std::int64_t pageCount) {
    std::string html = pageStart(title, title);
    html += "<nav><a href=\"/submit\">Send a game</a><a href=\"/daily\">Today's board</a>"
            "<a href=\"/unverified\">Unverified codes</a></nav>\n";
    if (games.empty()) {
        html += "<p>No verified games yet. Finish a game and <a href=\"/submit\">send its "
                "replay</a>.</p>\n";
    } else {
        html += GameTableHead;
        for (const RankedGame& r : games) {
            appendGameRow(html, r.rank, r.game);
        }
        html += "</tbody></table></div>\n";
    }
    if (pageCount > 1) {
        html += "<nav>";
        if (page > 1) {
            html += "<a href=\"/?page=" + digits(page - 1) + "\" rel=\"prev\">Previous</a>";
        }
        html += "<span>Page " + digits(page) + " of " + digits(pageCount) + "</span>";
        if (page < pageCount) {
            html += "<a href=\"/?page=" + digits(page + 1) + "\" rel=\"next\">Next</a>";
        }
        html += "</nav>\n";
    }
    html += ReplayNote;
    html += pageEnd();
    return html;
}

std::string boardSvg(const Board& board, const TurnOutcome* outcome) {
    const std::string size = digits(BoardSize * CellPixels);
    std::string svg = "<svg class=\"board\" id=\"board\" xmlns=\"http://www.w3.org/2000/svg\" "
                      "viewBox=\"0 0 " +
                      size + " " + size + "\" width=\"" + size + "\" height=\"" + size +
                      "\" role=\"img\" aria-label=\"The board\">";
    CellMask placed{};
    if (outcome != nullptr && outcome->placed) {
        for (const BoxCell c : outcome->placing.cells) {
            placed[maskIndex(c.col, c.row)] = 1;
        }
    }
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const std::string x = digits(col * CellPixels);
            const std::string y = digits(row * CellPixels);
            svg += "<rect x=\"" + x + "\" y=\"" + y +
                   "\" width=\"40\" height=\"40\" "
                   "fill=\"#eef1f6\" stroke=\"#c5cdd9\"/>";
            const auto cell =
                board.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            const bool cleared =
                outcome != nullptr && outcome->clearing.cells[maskIndex(col, row)] != 0;
            if (cell != CellEmpty) {
                svg += "<circle class=\"" + std::string(cell == CellStone ? "stone" : "ball") +
                       "\" cx=\"" + cellCenter(col) + "\" cy=\"" + cellCenter(row) +
                       "\" r=\"15\" fill=\"" + (cell == CellStone ? "#7d8694" : "#2f6fd0") + "\"/>";
            } else if (cleared) {
                svg += "<circle class=\"cleared\" cx=\"" + cellCenter(col) + "\" cy=\"" +
                       cellCenter(row) +
                       "\" r=\"15\" fill=\"none\" stroke=\"#d0412f\" stroke-dasharray=\"4 3\"/>";
            }
            if (placed[maskIndex(col, row)] != 0) {
                svg += "<circle class=\"placed\" cx=\"" + cellCenter(col) + "\" cy=\"" +
                       cellCenter(row) +
                       "\" r=\"18\" fill=\"none\" stroke=\"#e0a800\" "
                       "stroke-width=\"3\"/>";
            }
        }
    }
    return svg + "</svg>\n";
}

std::string gamePage(std::string_view title, const StoredGame& g, const GameView& view) {
    std::string html = pageStart(title, "Game " + digits(g.id) + " by " + g.name);
    html += "<nav><a href=\"/\">The verified leaders</a>";
    if (g.day) {
        html += "<a href=\"/daily/" + formatDay(*g.day) + "\">The board of " + formatDay(*g.day) +
                "</a>";
    }
    html += "</nav>\n<p id=\"result\">Score " + digits(g.score) + ", level " + digits(g.level) +
            ", " + digits(g.piecesLeft) + " pieces left" +
            (g.day ? ", the daily game of " + formatDay(*g.day) : std::string()) + "; arrived " +
            escapeHtml(g.submittedAt) + ". <span class=\"badge\">verified</span></p>\n";
    const std::size_t last = view.moveCount;
    const std::size_t shown = view.shown;
    html += "<nav id=\"moves\">" + moveLink(g, 0, "first", "First", shown > 0) +
            moveLink(g, shown - 1, "previous", "Previous", shown > 0) +
            "<span id=\"move-number\">Move " + digits(static_cast<std::int64_t>(shown)) + " of " +
            digits(static_cast<std::int64_t>(last)) + "</span>" +
            moveLink(g, shown + 1, "next", "Next", shown < last) +
            moveLink(g, last, "last", "Last", shown < last) + "</nav>\n";
    html += boardSvg(view.board, view.move ? &view.outcome : nullptr);
    html += describeMove(view);
    html += "<label for=\"replay\">The replay, to copy</label>\n<textarea id=\"replay\" rows=\"4\" "
            "readonly spellcheck=\"false\">" +
            escapeHtml(g.replay) + "</textarea>\n<nav><a id=\"download\" href=\"" + gameLink(g) +
            "/replay\" download>Download the replay</a></nav>\n";
    html += ReplayNote;
    html += pageEnd();
    return html;
}

std::string dailyPage(std::string_view title, std::int32_t day, std::int32_t today,
                      const std::vector<StoredGame>& games) {
    const std::string date = formatDay(day);
    std::string html = pageStart(title, "The daily game of " + date);
    html += "<nav><a href=\"/\">The verified leaders</a><a href=\"/daily/" + formatDay(day - 1) +
            "\" rel=\"prev\">The day before</a>";
    if (day < today) {
        html += "<a href=\"/daily/" + formatDay(day + 1) + "\" rel=\"next\">The day after</a>";
    }
    html += "</nav>\n<p>Everyone plays the same pieces on the same day (UTC). A daily game counts "
            "here when it arrives by one o'clock (UTC) the next day; each name's best game "
            "counts.</p>\n";
    if (games.empty()) {
        html += "<p>No games on this day's board yet.</p>\n";
    } else {
        html += GameTableHead;
        std::int64_t rank = 0;
        for (const StoredGame& g : games) {
            appendGameRow(html, ++rank, g);
        }
        html += "</tbody></table></div>\n";
    }
    html += ReplayNote;
    html += pageEnd();
    return html;
}

std::string gameAcceptedPage(std::string_view title, const RankedGame& ranked, bool created) {
    const StoredGame& g = ranked.game;
    std::string html = pageStart(title, "Game accepted");
    html += "<p class=\"done\" id=\"accepted\">";
    html += created ? "The server played your game again and ranked it: " + escapeHtml(g.name) +
                          " is at rank " + digits(ranked.rank) + "."
                    : "This game was already in the ranking, as " + escapeHtml(g.name) +
                          " at rank " + digits(ranked.rank) + ".";
    html += "</p>\n<p>Score " + digits(g.score) + ", level " + digits(g.level) + ", " +
            digits(g.piecesLeft) + " pieces left" +
            (g.day ? ", the daily game of " + formatDay(*g.day) : std::string()) + ".</p>\n";
    html += "<nav><a id=\"see-game\" href=\"" + gameLink(g) +
            "\">Watch it move by move</a><a id=\"see-entry\" href=\"/?page=" +
            digits(pageOfRank(ranked.rank)) + "#" + gameAnchor(g.id) +
            "\">See it among the leaders</a><a href=\"/submit\">Send another game</a></nav>\n";
    html += ReplayNote;
    html += pageEnd();
    return html;
}

} // namespace orbolith::ranking
