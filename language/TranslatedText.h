#pragma once

// Texts of the windows kept in the player's language. A control given its source text here
// carries it (its catalogue context, the English text and the values for its %1, %2 ...), is
// shown in the language spoken now, and retranslateTexts() sets it anew after a change of
// language: each window calls it from its LanguageChange. Texts made of what the game holds (a
// score, a player's name) stay the window's own to set again; code that makes its texts with
// tr() at each showing needs nothing more.
//
// Mark the English text for the translation tools where it is written, with tr() or
// QT_TRANSLATE_NOOP(context, text).

#include <QFont>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace orbolith {

// A label's or button's text, an action's text, a menu's title, or a window's title (for a
// widget that is none of these).
void setSourceText(QObject* control, const char* context, const char* source,
                   const QStringList& values = {});
// The control's tooltip.
void setSourceToolTip(QObject* control, const char* context, const char* source);
// The text of `source` in the language spoken now, with its values.
[[nodiscard]] QString translatedText(const char* context, const char* source,
                                     const QStringList& values = {});
// A text with a count: the catalogue's plural forms of `plural` for `count` ("%n squares"), or
// without a catalogue the English `singular` for one and `plural` otherwise.
[[nodiscard]] QString countedText(const char* context, const char* singular, const char* plural,
                                  int count);

// Every text that `root` and the objects under it carry, set again from the catalogues.
void retranslateTexts(QObject* root);

// Outside English, the labels and buttons under `root` whose text would not fit their fixed
// boxes get a smaller font, step by step, until it fits (word-wrapped labels over their lines);
// in English, and whenever the text fits again, each keeps the font it had. Call it after the
// texts and fonts are set (a change of language, of zoom).
void fitTexts(QWidget* root);
// The font the control has as designed: the one before fitTexts made it smaller.
[[nodiscard]] QFont fontBeforeFitting(const QWidget& control);

} // namespace orbolith
