#include "forms/GameListModel.h"

#include "rules/DailySeed.h"

namespace orbolith {

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent) {}

void GameListModel::showGames(GameHistory history) {
    beginResetModel();
    games = std::move(history);
    endResetModel();
}

void GameListModel::retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, Daily), index(rowCount() - 1, Replay), {Qt::DisplayRole});
    }
}

QStringList GameListModel::wordsOf(int column) {
    const QString day = QStringLiteral("0000-00-00");
    switch (column) {
    case Ended:
        return {day + QStringLiteral(" 00:00")};
    case Daily:
        return {tr("%1, ranked").arg(day), tr("%1, practice").arg(day)};
    case Replay:
        return {tr("kept"), tr("no replay")};
    default:
        return {};
    }
}

const PlayedGame* GameListModel::gameAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= games.games.size()) {
        return nullptr;
    }
    return &games.games[games.games.size() - 1 - static_cast<std::size_t>(row)];
}

std::optional<std::int64_t> GameListModel::historyRow(int row) const {
    if (gameAt(row) == nullptr || games.rowIds.size() != games.games.size()) {
        return std::nullopt;
    }
    return games.rowIds[games.rowIds.size() - 1 - static_cast<std::size_t>(row)];
}

bool GameListModel::hasReplay(int row) const {
    const PlayedGame* game = gameAt(row);
    return game != nullptr && game->hasReplay;
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(games.games.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    const PlayedGame* game = gameAt(index.row());
    if (game == nullptr) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Score || index.column() == Level;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case Ended:
        // "YYYY-MM-DD HH:MM" in UTC, as the history keeps it; an unknown time as a dash.
        return game->ended.empty() ? QStringLiteral("–")
                                   : QString::fromStdString(game->ended.substr(0, 16))
                                         .replace(QLatin1Char('T'), QLatin1Char(' '));
    case Score:
        return QString::number(game->score);
    case Level:
        return QString::number(game->level);
    case Daily:
        if (!game->day) {
            return QString();
        }
        return (game->ranked ? tr("%1, ranked") : tr("%1, practice"))
            .arg(QString::fromStdString(formatDay(*game->day)));
    case Replay:
        return game->hasReplay ? tr("kept") : tr("no replay");
    default:
        return {};
    }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Ended:
        return tr("Ended (UTC)");
    case Score:
        return tr("Score");
    case Level:
        return tr("Level");
    case Daily:
        return tr("Daily challenge");
    case Replay:
        return tr("Replay");
    default:
        return {};
    }
}

} // namespace orbolith
