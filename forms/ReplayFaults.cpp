#include "forms/ReplayFaults.h"

#include "language/TranslatedText.h"
#include "rules/DailySeed.h"
#include "rules/ReplayText.h"

#include <QCoreApplication>

namespace orbolith {

namespace {

constexpr const char* Context = "ReplayFaults";

QString text(const char* source) {
    return QCoreApplication::translate(Context, source);
}

QString number(std::int64_t value) {
    return QString::number(value);
}

QString cellName(int col, int row) {
    return text(QT_TRANSLATE_NOOP("ReplayFaults", "column %1, row %2"))
        .arg(number(col + 1), number(row + 1));
}

QString fieldText(ReplayField field) {
    switch (field) {
    case ReplayField::FormatVersion:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "format version"));
    case ReplayField::RulesVersion:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "rules version"));
    case ReplayField::Flags:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "flags"));
    case ReplayField::Seed:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "seed"));
    case ReplayField::Day:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "day"));
    case ReplayField::Score:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "score"));
    case ReplayField::Level:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "level"));
    case ReplayField::PiecesLeft:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "pieces left"));
    case ReplayField::MoveCount:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "number of moves"));
    case ReplayField::Moves:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "moves"));
    }
    return {};
}

QString characterName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7f) {
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "\"%1\"")).arg(QChar::fromLatin1(c));
    }
    return text(QT_TRANSLATE_NOOP("ReplayFaults", "byte 0x%1"))
        .arg(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
}

QString resultText(const ReplayResult& result) {
    const QString left =
        countedText(Context, "%n piece left", QT_TRANSLATE_N_NOOP("ReplayFaults", "%n pieces left"),
                    result.piecesLeft);
    const char* source =
        result.gameOver
            ? QT_TRANSLATE_NOOP("ReplayFaults", "score %1, level %2, %3, game over")
            : QT_TRANSLATE_NOOP("ReplayFaults", "score %1, level %2, %3, still in play");
    return text(source).arg(number(result.score), number(result.level), left);
}

QString moveFaultText(const MoveFault& fault) {
    switch (fault.kind) {
    case MoveFaultKind::GameOver:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "the game was already over"));
    case MoveFaultKind::BadRotation:
        return countedText(
            Context, "the piece cannot be turned %n quarter turn",
            QT_TRANSLATE_N_NOOP("ReplayFaults", "the piece cannot be turned %n quarter turns"),
            fault.rotation);
    case MoveFaultKind::OffBoard:
        return text(QT_TRANSLATE_NOOP("ReplayFaults",
                                      "with its anchor on %1 the piece would lie off the board"))
            .arg(cellName(fault.col, fault.row));
    case MoveFaultKind::CellTaken:
        return text(fault.stone ? QT_TRANSLATE_NOOP("ReplayFaults", "%1 is taken by a stone")
                                : QT_TRANSLATE_NOOP("ReplayFaults", "%1 is taken by a ball"))
            .arg(cellName(fault.col, fault.row));
    case MoveFaultKind::Unplaceable:
        break;
    }
    return text(QT_TRANSLATE_NOOP("ReplayFaults", "the piece cannot be placed there"));
}

QString tooManyMoves(const ReplayFault& fault) {
    return countedText(
               Context, "%n move is more than any game holds (%1)",
               QT_TRANSLATE_N_NOOP("ReplayFaults", "%n moves are more than any game holds (%1)"),
               static_cast<int>(fault.number))
        .arg(number(fault.limit));
}

// The faults that reading a damaged body finds.
QString damageText(const ReplayFault& fault) {
    switch (fault.kind) {
    case ReplayFaultKind::EndsBefore:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "it ends before its %1"))
            .arg(fieldText(fault.field));
    case ReplayFaultKind::NotShortest:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "its %1 is not written in its shortest form"))
            .arg(fieldText(fault.field));
    case ReplayFaultKind::TooLarge:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "its %1 is too large"))
            .arg(fieldText(fault.field));
    case ReplayFaultKind::UnknownFlags:
        return text(
            QT_TRANSLATE_NOOP("ReplayFaults", "its flags hold bits this program does not know"));
    case ReplayFaultKind::SaysMoves:
        return countedText(Context, "it says %n move and holds %1",
                           QT_TRANSLATE_N_NOOP("ReplayFaults", "it says %n moves and holds %1"),
                           static_cast<int>(fault.number))
            .arg(number(fault.limit));
    case ReplayFaultKind::TooManyMoves:
        return tooManyMoves(fault);
    default:
        return {};
    }
}

QString readingText(const ReplayFault& fault) {
    switch (fault.kind) {
    case ReplayFaultKind::TooLong:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "it is longer than the replay of any game"));
    case ReplayFaultKind::NotAReplay:
        return text(QT_TRANSLATE_NOOP("ReplayFaults",
                                      "it is not a replay: a replay begins with \"%1\""))
            .arg(QString::fromUtf8(ReplayPrefix.data(),
                                   static_cast<qsizetype>(ReplayPrefix.size())));
    case ReplayFaultKind::FormatVersion:
        return text(QT_TRANSLATE_NOOP(
                        "ReplayFaults",
                        "it is a replay of format version %1, and this program reads version %2"))
            .arg(number(fault.number), number(fault.limit));
    case ReplayFaultKind::ForeignCharacter:
        return text(QT_TRANSLATE_NOOP(
                        "ReplayFaults",
                        "it holds %1, which no replay holds (digits and letters only)"))
            .arg(characterName(fault.character));
    case ReplayFaultKind::CutShort:
        return text(
            QT_TRANSLATE_NOOP("ReplayFaults", "it is cut short or has characters too many"));
    case ReplayFaultKind::CheckMismatch:
        return text(QT_TRANSLATE_NOOP(
            "ReplayFaults",
            "its check does not match: a character was typed wrong, lost or added"));
    default:
        return {};
    }
}

QString checkingText(const ReplayFault& fault) {
    switch (fault.kind) {
    case ReplayFaultKind::TooManyMoves:
        return tooManyMoves(fault);
    case ReplayFaultKind::RulesVersion:
        return text(QT_TRANSLATE_NOOP(
                        "ReplayFaults",
                        "it was played by rules version %1, and this program knows version %2"))
            .arg(number(fault.number), number(fault.limit));
    case ReplayFaultKind::NotDailySeed:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "its seed is not the daily seed of %1"))
            .arg(QString::fromStdString(formatDay(fault.day)));
    case ReplayFaultKind::Move:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "move %1: %2"))
            .arg(number(static_cast<std::int64_t>(fault.move)), moveFaultText(fault.moveFault));
    case ReplayFaultKind::ClaimDiffers:
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "it claims %1, but its moves reach %2"))
            .arg(resultText(fault.claimed), resultText(fault.reached));
    default:
        return readingText(fault);
    }
}

} // namespace

QString translatedFault(const ReplayFault& fault) {
    if (fault.damaged) {
        return text(QT_TRANSLATE_NOOP("ReplayFaults", "it is damaged: %1")).arg(damageText(fault));
    }
    return checkingText(fault);
}

} // namespace orbolith
