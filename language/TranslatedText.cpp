#include "language/TranslatedText.h"

#include "language/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace orbolith {

namespace {

constexpr const char* FittedFontProperty = "orbolithFittedFont";
constexpr const char* OwnFontProperty = "orbolithOwnFont";

// One text kept in the language spoken. A table of its own rather than properties on the
// controls: a dynamic property costs an allocation and an event per control, paid at every start
// in English too, where nothing is ever translated.
struct SourceText {
    QPointer<QObject> control;
    bool toolTip = false;
    const char* context = nullptr;
    const char* source = nullptr;
    QStringList values;
};

std::vector<SourceText>& sourceTexts() {
    static std::vector<SourceText> texts;
    return texts;
}

// A control given a new text keeps the one before in the table too; the later one, set after
// it at each change of language, is the one shown.
void keepSource(SourceText text) {
    sourceTexts().push_back(std::move(text));
}

// Sets the text unless the control shows it already (made with it): setting a text lays the
// control out anew.
template <typename Control, typename Getter, typename Setter>
void showIfChanged(Control* control, const QString& text, Getter get, Setter set) {
    if ((control->*get)() != text) {
        (control->*set)(text);
    }
}

void showText(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        showIfChanged(label, text, &QLabel::text, &QLabel::setText);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        showIfChanged(button, text, &QAbstractButton::text, &QAbstractButton::setText);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        showIfChanged(menu, text, &QMenu::title, &QMenu::setTitle);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        showIfChanged(action, text, &QAction::text, &QAction::setText);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        showIfChanged(box, text, &QGroupBox::title, &QGroupBox::setTitle);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        showIfChanged(widget, text, &QWidget::windowTitle, &QWidget::setWindowTitle);
    }
}

void showToolTip(QObject* control, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setToolTip(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setToolTip(text);
    }
}

bool isUnder(const QObject* object, const QObject* root) {
    for (; object != nullptr; object = object->parent()) {
        if (object == root) {
            return true;
        }
    }
    return false;
}

// Whether the text fits the control's contents at the font.
bool fits(const QWidget& control, const QString& text, const QFont& font, bool wrapped) {
    const QFontMetrics metrics(font);
    QRect box = control.contentsRect();
    if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        box = control.rect().adjusted(4, 2, -4, -2); // inside the button's frame
        return metrics.horizontalAdvance(QString(text).remove(u'&')) <= box.width();
    }
    if (wrapped) {
        const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap, text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > box.width()) {
            return false;
        }
    }
    return metrics.height() * lines.size() <= box.height() + metrics.descent();
}

void fitOne(QWidget& control, const QString& text, bool wrapped, bool translating) {
    // The font the control had before any fitting, unless something else (the zoom) has set
    // another since.
    const QVariant fitted = control.property(FittedFontProperty);
    if (!fitted.isValid() || fitted.value<QFont>() != control.font()) {
        control.setProperty(OwnFontProperty, control.font());
    }
    QFont font = control.property(OwnFontProperty).value<QFont>();
    if (translating && font.pixelSize() > 0) {
        const int smallest = std::max(6, font.pixelSize() * 6 / 10);
        while (font.pixelSize() > smallest && !fits(control, text, font, wrapped)) {
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
    control.setFont(font);
    control.setProperty(FittedFontProperty, font);
}

} // namespace

QString translatedText(const char* context, const char* source, const QStringList& values) {
    QString text = Translations::spoken().empty() ? QString::fromUtf8(source)
                                                  : QCoreApplication::translate(context, source);
    for (const QString& value : values) {
        text = text.arg(value);
    }
    return text;
}

QString countedText(const char* context, const char* singular, const char* plural, int count) {
    if (Translations::spoken().empty()) {
        return QString::fromUtf8(count == 1 ? singular : plural)
            .replace(QStringLiteral("%n"), QString::number(count));
    }
    return QCoreApplication::translate(context, plural, nullptr, count);
}

void setSourceText(QObject* control, const char* context, const char* source,
                   const QStringList& values) {
    keepSource({control, false, context, source, values});
    showText(control, translatedText(context, source, values));
}

void setSourceToolTip(QObject* control, const char* context, const char* source) {
    keepSource({control, true, context, source, {}});
    showToolTip(control, translatedText(context, source));
}

void retranslateTexts(QObject* root) {
    std::vector<SourceText>& texts = sourceTexts();
    std::erase_if(texts, [](const SourceText& text) { return text.control.isNull(); });
    for (const SourceText& text : texts) {
        if (!isUnder(text.control.data(), root)) {
            continue;
        }
        const QString shown = translatedText(text.context, text.source, text.values);
        if (text.toolTip) {
            showToolTip(text.control.data(), shown);
        } else {
            showText(text.control.data(), shown);
        }
    }
}

void fitTexts(QWidget* root) {
    const bool translating = !Translations::spoken().empty();
    // In English with nothing ever made smaller (every start in English), nothing to do.
    static bool anyFitted = false;
    if (!translating && !anyFitted) {
        return;
    }
    anyFitted = true;
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* control : all) {
        if (control->layout() != nullptr || control->parentWidget()->layout() != nullptr) {
            continue; // a laid-out control grows with its text
        }
        if (auto* label = qobject_cast<QLabel*>(control);
            label != nullptr && label->pixmap().isNull()) {
            if (control->property(FittedFontProperty).isValid() || translating) {
                fitOne(*control, label->text(), label->wordWrap(), translating);
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (control->property(FittedFontProperty).isValid() || translating) {
                fitOne(*control, button->text(), false, translating);
            }
        }
    }
}

QFont fontBeforeFitting(const QWidget& control) {
    const QVariant fitted = control.property(FittedFontProperty);
    if (fitted.isValid() && fitted.value<QFont>() == control.font()) {
        return control.property(OwnFontProperty).value<QFont>();
    }
    return control.font();
}

} // namespace orbolith
