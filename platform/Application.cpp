#include "platform/Application.h"

#include "platform/Fonts.h"

#include <QMessageBox>

#include <exception>

namespace orbolith {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Menus, message boxes and the help share the windows' classic face, so the game looks of
    // one piece. It also spares loading the desktop's default font at start-up.
    setFont(windowFont());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void showErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void showMessageBox(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace orbolith
