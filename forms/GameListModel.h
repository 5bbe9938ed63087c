#pragma once

// The statistics window's list of a profile's finished games, newest first: when each ended, its
// score and level, for a daily challenge its day and whether it was the ranked try or practice,
// and whether the history keeps its replay. A table model over the history as read, so that a
// view shows a hundred thousand games without a widget for each.

#include "scores/GameHistory.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>

namespace orbolith {

class GameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Ended, Score, Level, Daily, Replay, ColumnCount };

    explicit GameListModel(QObject* parent = nullptr);

    // The games to list, as readHistory returns them (oldest first); shown newest first.
    void showGames(GameHistory history);
    // The headers and the words of the rows told anew, in the language spoken now.
    void retranslate();
    // The widest words a column shows in the language spoken, with the digits of any date or
    // time in it: what its width must hold.
    [[nodiscard]] static QStringList wordsOf(int column);

    // The game shown in `row`: its row in the history (for its replay's text) and whether it
    // has a replay; none for a row outside the list.
    [[nodiscard]] std::optional<std::int64_t> historyRow(int row) const;
    [[nodiscard]] bool hasReplay(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] const PlayedGame* gameAt(int row) const;

    GameHistory games;
};

} // namespace orbolith
