#include "language/TranslatedText.h"

#include "language/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>

namespace orbolith {

namespace {

constexpr const char* TextProperty = "orbolithSourceText";
constexpr const char* ToolTipProperty = "orbolithSourceToolTip";
constexpr const char* ValuesProperty = "orbolithSourceValues";
constexpr const char* FittedFontProperty = "orbolithFittedFont";
constexpr const char* OwnFontProperty = "orbolithOwnFont";
constexpr char ContextSeparator = '\x04';

QByteArray packed(const char* context, const char* source) {
    return QByteArray(context) + ContextSeparator + QByteArray(source);
}

QString unpackedText(const QVariant& stored, const QStringList& values) {
    const QByteArray text = stored.toByteArray();
    const qsizetype separator = text.indexOf(ContextSeparator);
    return translatedText(text.left(separator).constData(), text.mid(separator + 1).constData(),
                          values);
}

void showText(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setWindowTitle(text);
    }
}

void showToolTip(QObject* control, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setToolTip(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setToolTip(text);
    }
}

void retranslateOne(QObject* object) {
    const QVariant text = object->property(TextProperty);
    if (text.isValid()) {
        showText(object, unpackedText(text, object->property(ValuesProperty).toStringList()));
    }
    const QVariant tip = object->property(ToolTipProperty);
    if (tip.isValid()) {
        showToolTip(object, unpackedText(tip, {}));
    }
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
    QString text = QCoreApplication::translate(context, source);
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
    control->setProperty(TextProperty, packed(context, source));
    control->setProperty(ValuesProperty, values.isEmpty() ? QVariant() : QVariant(values));
    showText(control, translatedText(context, source, values));
}

void setSourceToolTip(QObject* control, const char* context, const char* source) {
    control->setProperty(ToolTipProperty, packed(context, source));
    showToolTip(control, translatedText(context, source));
}

void retranslateTexts(QObject* root) {
    retranslateOne(root);
    const QList<QObject*> all = root->findChildren<QObject*>();
    for (QObject* object : all) {
        retranslateOne(object);
    }
}

void fitTexts(QWidget* root) {
    const bool translating = !Translations::spoken().empty();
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
