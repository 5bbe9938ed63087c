#pragma once

#include <QApplication>
#include <QString>

namespace orbolith {

// The application object: runs the message loop, holds the help file name, and shows any error
// that escapes an event handler in the standard error box, after which the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    void setHelpFile(const QString& fileName) { helpFileName = fileName; }
    [[nodiscard]] const QString& helpFile() const { return helpFileName; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString helpFileName;
};

// The standard error box: the error's message, an error icon and an OK button.
void showErrorBox(const QString& message);

// A modal message box with a caption, the text and an OK button; returns when it is closed.
void showMessageBox(QWidget* parent, const QString& text, const QString& caption);

} // namespace orbolith
