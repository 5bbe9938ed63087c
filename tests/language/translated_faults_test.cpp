// Why a replay is refused, in the language spoken: the rules give the fault beside their English
// reason, and the game window says it from the catalogues; in English word for word the reason
// that orbolith-verify and the ranking server give.

#include "ReplayTestSupport.h"
#include "SealedReplay.h"
#include "TranslatedWindowTest.h"

#include "forms/ReplayFaults.h"

namespace orbolith::testing {
namespace {

class TranslatedFaults : public TranslatedWindows {
protected:
    // What the game window says of `text`, which it refuses.
    static QString refusalOf(GameWindow& window, const QString& text) {
        const ModalAnswerer answerer;
        window.watchReplay(text);
        EXPECT_EQ(answerer.seen().size(), 1U);
        return answerer.seen().empty() ? QString() : answerer.seen().front().text;
    }

    // A game whose fourth move is put onto the third's anchor ball.
    [[nodiscard]] Replay ontoABall() const {
        Replay changed = played;
        changed.moves[3] = played.moves[2];
        return changed;
    }

    const Replay played = playedReplay(20240611); // 476 points, level 2, 7 pieces left, over
};

// Every kind of refusal, as the rules give it: its fault and its English reason.
std::vector<std::pair<ReplayFault, std::string>> everyRefusal(const Replay& played) {
    std::vector<std::pair<ReplayFault, std::string>> refusals;
    const auto read = [&refusals](const std::string& text) {
        const ReplayReading reading = readReplay(text);
        EXPECT_FALSE(reading.replay) << text;
        refusals.emplace_back(reading.fault, reading.reason);
    };
    const std::string text = writeReplay(played);
    read(std::string(MaxReplayTextLength + 1, '0'));
    read("hello");
    read("ORB7-" + text.substr(5));
    read(text.substr(0, 30) + "_" + text.substr(31));
    read(text.substr(0, 30) + '\x7f' + text.substr(31));
    read("ORB1-");
    read(text.substr(0, 20) + (text[20] == 'A' ? 'B' : 'A') + text.substr(21));
    const std::vector<std::uint8_t> seed{0, 0, 0, 0, 0, 0, 0, 1};
    const auto body = [&seed](std::vector<std::uint8_t> head, std::vector<std::uint8_t> tail) {
        head.insert(head.end(), seed.begin(), seed.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return sealedReplay(head);
    };
    read(body({1, 0}, {}));
    read(body({1, 2}, {}));
    read(body({0x81, 0x00, 0}, {0, 1, 0, 0}));
    read(body({1, 0}, {0, 1, 0xff, 0xff, 0xff, 0xff, 0x0f, 0}));
    read(body({1, 4}, {0, 1, 0, 0}));
    read(sealedReplay(bodyBefore({3, 0})));
    read(sealedReplay(bodyBefore({0x8b, 0xc1, 0x1e})));

    const auto check = [&refusals](const Replay& replay) {
        const ReplayCheck checked = checkReplay(replay);
        EXPECT_FALSE(checked.accepted);
        refusals.emplace_back(checked.fault, checked.reason);
    };
    Replay changed = played;
    changed.rulesVersion = 3;
    check(changed);
    changed = played;
    changed.day = 20822;
    check(changed);
    changed.day.reset();
    changed.moves.resize(MaxReplayMoves + 1);
    check(changed);
    changed = played;
    changed.moves[3] = played.moves[2];
    check(changed);
    changed = played;
    changed.moves[0] = {7, 7, 0};
    check(changed);
    changed = played;
    changed.moves.push_back({0, 0, 0});
    check(changed);
    changed = played;
    changed.result.piecesLeft = 1;
    check(changed);
    changed = played;
    changed.moves.pop_back();
    check(changed);
    // What a move can do wrong that no replay read from its text does.
    for (const MoveFault fault : {MoveFault{MoveFaultKind::BadRotation, 5, 0, 0, false},
                                  MoveFault{MoveFaultKind::BadRotation, -1, 0, 0, false},
                                  MoveFault{MoveFaultKind::CellTaken, 0, 2, 6, true},
                                  MoveFault{MoveFaultKind::Unplaceable, 0, 0, 0, false}}) {
        refusals.emplace_back(moveFaultAt(12, fault), "move 12: " + describe(fault));
    }
    return refusals;
}

TEST_F(TranslatedFaults, inEnglishEveryRefusalIsTheRulesReasonWordForWord) {
    std::set<ReplayFaultKind> kinds;
    for (const auto& [fault, reason] : everyRefusal(played)) {
        SCOPED_TRACE(reason);
        kinds.insert(fault.kind);
        EXPECT_EQ(translatedFault(fault).toStdString(), reason);
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(ReplayFaultKind::ClaimDiffers))
        << "every kind of refusal but None is among them";
}

TEST_F(TranslatedFaults, aRefusedReplayNamesTheMoveInTheLanguageSpoken) {
    const Move third = played.moves[2];
    const QString ball = textOf(ontoABall());
    choose("mnuLanguage_de");
    EXPECT_EQ(refusalOf(*gameWindow, ball),
              QStringLiteral("Diese Aufzeichnung lässt sich nicht ansehen: Zug 4: Spalte %1, "
                             "Zeile %2 ist von einer Kugel belegt.")
                  .arg(third.col + 1)
                  .arg(third.row + 1));
    Replay oneLeft = played;
    oneLeft.result.piecesLeft = 1;
    EXPECT_EQ(refusalOf(*gameWindow, textOf(oneLeft)),
              QStringLiteral("Diese Aufzeichnung lässt sich nicht ansehen: sie gibt an: 476 "
                             "Punkte, Stufe 2, 1 Teil übrig, Spiel vorbei, aber ihre Züge "
                             "erreichen: 476 Punkte, Stufe 2, 7 Teile übrig, Spiel vorbei."));

    choose("mnuLanguage_pl"); // three plural forms
    EXPECT_TRUE(refusalOf(*gameWindow, textOf(oneLeft))
                    .endsWith(QStringLiteral("poziom 2, został 1 klocek, koniec gry, ale jej "
                                             "ruchy prowadzą do: wynik 476, poziom 2, zostało 7 "
                                             "klocków, koniec gry.")));
    EXPECT_TRUE(refusalOf(*gameWindow, QString::fromStdString(sealedReplay(bodyBefore({3, 0}))))
                    .endsWith(QStringLiteral("jest uszkodzona: podaje 3 ruchy, a zawiera 1.")));

    choose("mnuLanguage_en");
    EXPECT_EQ(refusalOf(*gameWindow, ball),
              QStringLiteral("This replay cannot be watched: move 4: column %1, row %2 is taken by "
                             "a ball.")
                  .arg(third.col + 1)
                  .arg(third.row + 1));
}

} // namespace
} // namespace orbolith::testing
