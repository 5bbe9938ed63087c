#pragma once

// The high-score window: the top-10 table and each profile's best game.

#include <QDialog>

namespace orbolith {

class TfrmHighs : public QDialog {
    Q_OBJECT

public:
    explicit TfrmHighs(QWidget* parent = nullptr);
};

} // namespace orbolith
