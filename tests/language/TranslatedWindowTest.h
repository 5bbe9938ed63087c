#pragma once

// The windows in another language, for the tests: every text a window shows (its title, labels,
// buttons, group boxes, combo items, list headers, tooltips and menus), whether it carries the
// pseudo-language's mark "[...]", and whether it fits its control; and a game window fixture
// that speaks English unless a test chooses otherwise.

#include "WindowTestSupport.h"

#include "forms/LanguageMenu.h"
#include "language/TranslatedText.h"
#include "language/Translations.h"
#include "scores/SettingsValues.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>

namespace orbolith::testing {

// A text on screen, where it was found.
struct ShownText {
    QString where;
    QString text;
    const QWidget* control = nullptr; // for the fit; none for menu items and titles
    int section = -1;                 // a list's column: its header's, or its cells'
};

// What the game shows that is not a text of its catalogues: numbers, the players' names, the
// program's name and author line, the languages' own names in the Language menu, and the standard
// buttons, whose words are Qt's own (from its catalogues, which have no pseudo-language).
inline bool isData(const QObject& owner, const QString& text) {
    static const QRegularExpression numbers(QStringLiteral("^[0-9 .,:%\\-–]*$"));
    const QString name = owner.objectName();
    const auto* buttons = qobject_cast<const QDialogButtonBox*>(owner.parent());
    const auto* button = qobject_cast<const QAbstractButton*>(&owner);
    return numbers.match(text).hasMatch() || name == QLatin1String("ProductName") ||
           name == QLatin1String("Copyright") || name == QLatin1String("cboProfile") ||
           (buttons != nullptr && button != nullptr &&
            buttons->standardButton(const_cast<QAbstractButton*>(button)) !=
                QDialogButtonBox::NoButton) ||
           name.startsWith(QLatin1String("mnuUser")) || name.startsWith(QLatin1String("cmdUser")) ||
           name.startsWith(QLatin1String("lblTop")) ||
           (name.startsWith(QLatin1String("mnuLanguage_")) &&
            !name.endsWith(QLatin1String("system")));
}

inline void collectMenu(const QMenu& menu, const QString& where, std::vector<ShownText>& texts) {
    texts.push_back({where + QStringLiteral(" title"), menu.title(), nullptr});
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            continue;
        }
        if (item->menu() != nullptr) {
            collectMenu(*item->menu(), where + u'/' + item->menu()->objectName(), texts);
        } else if (!isData(*item, item->text())) {
            texts.push_back({where + u'/' + item->objectName(), item->text(), nullptr});
        }
    }
}

// The headers of the window's lists, and the words in their first rows' cells.
inline void collectLists(const QWidget& window, std::vector<ShownText>& texts) {
    for (const QTableView* list : window.findChildren<QTableView*>()) {
        const QAbstractItemModel* model = list->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            texts.push_back({list->objectName() + QStringLiteral(" header %1").arg(column),
                             model->headerData(column, Qt::Horizontal).toString(),
                             list->horizontalHeader(), column});
        }
        for (int row = 0; row < std::min(model->rowCount(), 10); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                if (!text.isEmpty() && !isData(*list, text)) {
                    texts.push_back(
                        {list->objectName() + QStringLiteral(" cell %1,%2").arg(row).arg(column),
                         text, list, column});
                }
            }
        }
    }
}

// Every text of the window: its title, labels, buttons, group boxes, combo items, tooltips and
// its menus.
inline std::vector<ShownText> shownTexts(const QWidget& window) {
    std::vector<ShownText> texts;
    texts.push_back(
        {window.objectName() + QStringLiteral(" title"), window.windowTitle(), nullptr});
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->pixmap().isNull() && !label->text().isEmpty() &&
            !isData(*label, label->text())) {
            texts.push_back({label->objectName(), label->text(), label});
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty() && !isData(*button, button->text())) {
            texts.push_back({button->objectName(), button->text(), button});
        }
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        texts.push_back({box->objectName(), box->title(), nullptr});
    }
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        for (int item = 0; item < list->count(); ++item) {
            if (!isData(*list, list->itemText(item))) {
                texts.push_back({list->objectName() + QStringLiteral(" item %1").arg(item),
                                 list->itemText(item), list});
            }
        }
    }
    collectLists(window, texts);
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            texts.push_back(
                {control->objectName() + QStringLiteral(" tooltip"), control->toolTip(), nullptr});
        }
    }
    if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
        for (const QAction* title : main->menuBar()->actions()) {
            collectMenu(*title->menu(), title->menu()->objectName(), texts);
        }
    }
    return texts;
}

inline bool carriesMark(const QString& text) {
    const QString shown = text.section(u'\t', 0, 0); // a menu item's shortcut is the key's name
    return shown.startsWith(u'[') && shown.endsWith(u']');
}

// Whether the text fits its control's box at its font: a button's inside its frame, a label's
// within its contents, over its lines when it wraps.
inline bool fitsItsControl(const ShownText& shown) {
    const QWidget& control = *shown.control;
    const QFontMetrics metrics(control.font());
    if (const auto* header = qobject_cast<const QHeaderView*>(&control)) {
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return metrics.horizontalAdvance(shown.text) + 2 * margin <=
               header->sectionSize(shown.section);
    }
    if (const auto* table = qobject_cast<const QTableView*>(&control)) {
        const int margin =
            table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        return metrics.horizontalAdvance(shown.text) + 2 * margin <=
               table->columnWidth(shown.section);
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        return metrics.horizontalAdvance(shown.text) <= field.width();
    }
    if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        return metrics.horizontalAdvance(QString(shown.text).remove(u'&')) <= control.width() - 8;
    }
    const auto& label = static_cast<const QLabel&>(control);
    const QRect box = label.contentsRect();
    if (label.wordWrap()) {
        const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap, shown.text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    for (const QString& line : shown.text.split(u'\n')) {
        if (metrics.horizontalAdvance(QString(line).remove(u'&')) > box.width()) {
            return false;
        }
    }
    return metrics.height() * static_cast<int>(shown.text.count(u'\n') + 1) <=
           box.height() + metrics.descent();
}

inline void expectMarkedAndFitting(const QWidget& window, int percent) {
    const std::vector<ShownText> texts = shownTexts(window);
    EXPECT_GT(texts.size(), 1U) << window.objectName().toStdString();
    for (const ShownText& shown : texts) {
        const std::string what = window.objectName().toStdString() + " at " +
                                 std::to_string(percent) + " %: " + shown.where.toStdString() +
                                 " \"" + shown.text.toStdString() + "\"";
        EXPECT_TRUE(carriesMark(shown.text)) << "left in English: " << what;
        if (shown.control != nullptr) {
            EXPECT_TRUE(fitsItsControl(shown)) << "cut off: " << what;
        }
    }
}

class TranslatedWindows : public GameWindowTest {
protected:
    void SetUp() override {
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "C"); // the system language is English unless a test says otherwise
        GameWindowTest::SetUp();
        speakChosenLanguage(session(), translations);
    }
    void TearDown() override {
        translations.apply({});
        GameWindowTest::TearDown();
    }

    void openGameMenu() { Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow(); }
    void choose(const char* item) {
        openGameMenu();
        control<QAction>(QString::fromLatin1(item))->trigger();
    }
    [[nodiscard]] std::string storedLanguage() const {
        return readLanguage(openStore(storePath()));
    }

    Translations translations{QStringList{QStringLiteral(ORBOLITH_QM_FOLDER)}};
};

} // namespace orbolith::testing
