#include "forms/FormHighs.h"

#include "forms/Pictures.h"
#include "platform/Fonts.h"

namespace orbolith {

TfrmHighs::TfrmHighs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHighs"));
    setWindowTitle(QStringLiteral("Orbolith - High Scores"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(drawWindowIcon());
    setFont(windowFont());
    setFixedSize(344, 430);
}

} // namespace orbolith
