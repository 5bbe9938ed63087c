#include "forms/PlayerMessages.h"

#include "language/TranslatedText.h"
#include "platform/Application.h"

#include <QCoreApplication>

namespace orbolith {

QString translatedMessage(const PlayerMessage& message) {
    std::vector<std::string> values;
    values.reserve(message.values.size());
    for (const PlayerMessage& part : message.values) {
        values.push_back(translatedMessage(part).toStdString());
    }
    if (message.text == nullptr) {
        if (values.empty()) {
            return QString::fromStdString(message.value);
        }
        QStringList parts;
        for (const std::string& part : values) {
            parts << QString::fromStdString(part);
        }
        return parts.join(QString::fromStdString(message.value));
    }
    const QString shown = message.plural != nullptr
                              ? countedText(message.context, message.text, message.plural,
                                            static_cast<int>(message.count))
                              : translatedText(message.context, message.text);
    return QString::fromStdString(fillIn(shown.toStdString(), values));
}

SettingsAccess::TellPlayer tellInMessageBox() {
    return [](const PlayerMessage& message) {
        showMessageBox(nullptr, translatedMessage(message),
                       QCoreApplication::translate("GameWindow", "Orbolith"));
    };
}

} // namespace orbolith
