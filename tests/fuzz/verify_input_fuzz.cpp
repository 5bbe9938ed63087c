// Fuzz target of orbolith-verify's input: any bytes as the text piped into it, arriving in pieces
// cut where the first byte says, split into codes and replays and answered the way the program
// does. The promises: one code or replay per line whatever the pieces, trimmed of the spaces, tabs
// and carriage returns around it and kept to its first bytes (a replay's line to the longest
// replay text), one line of verdict per line in printable ASCII whatever it held, a replay's
// verdict agrees with the rules' own check of it, and an accepted code states a result in
// the fields' ranges that makes the very same code again (all but its filler letters). The other
// way round, the first bytes also give a result and a version as the build writes it ("2.06"):
// the code made for them must be accepted and state that result, saturated, and that version.

#include "rules/Replay.h"
#include "rules/ReplayText.h"
#include "validation/ValidationCode.h"
#include "validation/ValidationLayout.h"
#include "verify/CodeReport.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The lines of `text` as a reader of piped lines sees them: each ended by '\n', and a last one
// without it; each without the blanks around it.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        while (!line.empty() &&
               std::string_view(" \t\r").find(line.back()) != std::string_view::npos) {
            line.pop_back();
        }
        line.erase(0, line.find_first_not_of(" \t\r"));
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The lines as the splitter gives them, the text fed in pieces of the given size.
std::vector<orbolith::CodeLine> splitInPieces(std::string_view text, std::size_t pieceSize) {
    std::vector<orbolith::CodeLine> lines;
    const auto keep = [&lines](const orbolith::CodeLine& line) {
        lines.push_back(line);
        return true;
    };
    orbolith::CodeLineSplitter splitter;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        require(splitter.feed(text.substr(at, pieceSize), keep));
    }
    require(splitter.finish(keep));
    return lines;
}

bool isFillerIndex(std::size_t index) {
    const std::size_t first = orbolith::ValidationFirstLetterPosition - 1;
    return index >= first &&
           orbolith::validationLayout().letters[index - first].kind == orbolith::LetterKind::Filler;
}

// The digit fields an accepted code must begin with.
std::string digitFields(const orbolith::ValidationCheck& check) {
    char text[32];
    std::snprintf(text, sizeof text, "%07dx%04dx%04dx%.4sx", static_cast<int>(check.score),
                  static_cast<int>(check.level), static_cast<int>(check.piecesLeft),
                  check.version.c_str());
    return text;
}

void checkVerdict(std::string_view code, const orbolith::ValidationCheck& check) {
    if (!check.accepted) {
        require(!check.reason.empty());
        return;
    }
    require(check.reason.empty());
    require(code.size() == orbolith::ValidationCodeLength);
    require(check.score >= 0 && check.score <= orbolith::MaxCodeScore);
    require(check.level >= 0 && check.level <= orbolith::MaxCodeCount);
    require(check.piecesLeft >= 0 && check.piecesLeft <= orbolith::MaxCodeCount);
    const std::string& version = check.version;
    require(version.size() == 4 && version[1] == '.');
    for (const std::size_t i : {0U, 2U, 3U}) {
        require(version[i] >= '0' && version[i] <= '9');
    }
    require(code.substr(0, 23) == digitFields(check));

    // The game, given this result and version, makes the same code but for the fillers.
    orbolith::Random fillers(code.size());
    const std::string remade = orbolith::makeValidationCode(
        check.score, check.level, check.piecesLeft, std::strtof(version.c_str(), nullptr), fillers);
    require(remade.size() == code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        require(isFillerIndex(i) || remade[i] == code[i]);
    }
}

// The verdict line: "code N: ..." or "replay N: ...", printable ASCII, one newline at its end.
void checkReport(const std::string& report, std::size_t number, bool replay) {
    const std::string start = (replay ? "replay " : "code ") + std::to_string(number) + ": ";
    require(report.size() > start.size() && report.compare(0, start.size(), start) == 0);
    require(report.back() == '\n');
    for (std::size_t i = 0; i + 1 < report.size(); ++i) {
        require(report[i] >= 0x20 && report[i] < 0x7F);
    }
}

// A result from the first bytes, with a version of the form the build writes, through the maker
// and back through the checker.
void checkMadeCode(const std::uint8_t* data, std::size_t size) {
    std::int32_t fields[3];
    std::uint16_t hundredths = 0;
    if (size < sizeof fields + sizeof hundredths) {
        return;
    }
    std::memcpy(fields, data, sizeof fields);
    std::memcpy(&hundredths, data + sizeof fields, sizeof hundredths);
    char version[8];
    std::snprintf(version, sizeof version, "%d.%02d", hundredths % 1000 / 100, hundredths % 100);

    orbolith::Random fillers(static_cast<std::uint64_t>(hundredths));
    const std::string code = orbolith::makeValidationCode(fields[0], fields[1], fields[2],
                                                          std::strtof(version, nullptr), fillers);
    const orbolith::ValidationCheck check = orbolith::checkValidationCode(code);
    require(check.accepted);
    require(check.score == std::clamp(fields[0], 0, orbolith::MaxCodeScore));
    require(check.level == std::clamp(fields[1], 0, orbolith::MaxCodeCount));
    require(check.piecesLeft == std::clamp(fields[2], 0, orbolith::MaxCodeCount));
    require(check.version == version);
}

// Whether a trimmed line is a replay's: "ORB" in any case.
bool beginsAsReplay(const std::string& line) {
    std::string start = line.substr(0, 3);
    for (char& c : start) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return start == "ORB";
}

// A replay's verdict says what the rules' own reading and check of it say.
void checkReplayVerdict(const std::string& text, const std::string& report, bool accepted) {
    if (text.size() > orbolith::MaxReplayTextLength) {
        require(!accepted &&
                report.find(" characters; a replay has at most ") != std::string::npos);
        return;
    }
    const orbolith::ReplayReading reading = orbolith::readReplay(text);
    if (!reading.replay) {
        require(!accepted && report.find(reading.reason) != std::string::npos);
        return;
    }
    const orbolith::ReplayCheck check = orbolith::checkReplay(*reading.replay);
    require(accepted == check.accepted);
    require(report.find(check.accepted
                            ? "plays by the rules to score " + std::to_string(check.reached.score)
                            : check.reason) != std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::size_t pieceSize = size == 0 ? 1 : data[0] % 16 + 1;
    const std::vector<orbolith::CodeLine> lines = splitInPieces(text, pieceSize);
    const std::vector<std::string> codes = splitLines(text);
    require(lines.size() == codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool replay = orbolith::looksLikeReplay(codes[i]);
        require(replay == beginsAsReplay(codes[i]));
        const std::size_t keptBytes =
            replay ? orbolith::MaxReplayTextLength : orbolith::MaxKeptLineBytes;
        require(lines[i].length == codes[i].size());
        require(lines[i].kept == codes[i].substr(0, keptBytes));

        bool accepted = false;
        const std::string report = orbolith::reportLine(i + 1, lines[i], accepted);
        checkReport(report, i + 1, replay);
        if (replay) {
            checkReplayVerdict(codes[i], report, accepted);
            continue;
        }
        const orbolith::ValidationCheck check = orbolith::checkValidationCode(codes[i]);
        require(accepted == check.accepted);
        // A line kept whole is judged as the code it is; a longer one is rejected all the same.
        require(lines[i].length > orbolith::MaxKeptLineBytes ||
                report.find(check.accepted ? check.version : check.reason) != std::string::npos);
        checkVerdict(codes[i], check);
    }
    if (!codes.empty()) {
        require(orbolith::trimCode(text.substr(0, text.find('\n'))) == codes[0]);
    }

    checkMadeCode(data, size);
    return 0;
}
