#include "platform/DesktopSession.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace orbolith {

namespace {

constexpr std::string_view Program = "orbolith";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

void printOneLine(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", Program.data(), line.c_str());
    std::fflush(stderr);
}

// The messages held back while the toolkit starts, and the handler that was there before.
struct HeldMessages {
    QtMessageHandler previous = nullptr;
    std::vector<QString> lines;
    bool connectionFailed = false; // the toolkit said it could not connect to a display
};

HeldMessages& held() {
    static HeldMessages messages;
    return messages;
}

std::string unreachableDisplayLine() {
    const std::string x11 = variable("DISPLAY");
    const std::string wayland = variable("WAYLAND_DISPLAY");
    std::string line = "the game needs a desktop session, and none could be reached (";
    line += x11.empty() ? "DISPLAY is unset" : "DISPLAY \"" + x11 + "\" is unreachable";
    line += wayland.empty() ? ", WAYLAND_DISPLAY is unset)"
                            : ", WAYLAND_DISPLAY \"" + wayland + "\" is unreachable)";
    return line;
}

// The toolkit's words when connecting to the display fails: the X11 platform's own warning, and
// the Wayland platform's, which comes without a category.
bool saysConnectionFailed(const QMessageLogContext& context, const QString& message) {
    const std::string_view category = context.category != nullptr ? context.category : "";
    return (category == "qt.qpa.xcb" &&
            message.startsWith(QLatin1String("could not connect to display"))) ||
           message.startsWith(QLatin1String("Failed to create wl_display"));
}

void printHeldLines() {
    for (const QString& line : held().lines) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    held().lines.clear();
    std::fflush(stderr);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (saysConnectionFailed(context, message)) {
        held().connectionFailed = true;
    }
    held().lines.push_back(qFormatLogMessage(type, context, message));
    if (type != QtFatalMsg) {
        return;
    }
    if (held().connectionFailed) {
        // The toolkit's lines only say the same at length, and advise a reinstall.
        printOneLine(unreachableDisplayLine());
    } else {
        // Any other reason is the toolkit's to tell, in its own words.
        printHeldLines();
    }
    // Nothing has been opened that needs closing: end without the toolkit's abort.
    std::_Exit(ExitNoDesktopSession);
}

} // namespace

std::optional<std::string> missingDesktopSession(const std::string& platform) {
    const std::string chosen = platform.empty() ? variable("QT_QPA_PLATFORM") : platform;
    const bool x11Set = !variable("DISPLAY").empty();
    const bool waylandSet = !variable("WAYLAND_DISPLAY").empty();
    const auto needs = [&chosen](std::string_view name) {
        return chosen.empty() || chosen.starts_with(name);
    };
    if (!needs("xcb") && !needs("wayland")) {
        return std::nullopt; // a platform of its own, such as offscreen
    }
    if (x11Set || waylandSet) {
        return std::nullopt;
    }
    return "the game needs a desktop session, but DISPLAY and WAYLAND_DISPLAY are both unset";
}

DesktopSessionGuard::DesktopSessionGuard() {
    held().lines.clear();
    held().connectionFailed = false;
    held().previous = qInstallMessageHandler(holdMessage);
}

DesktopSessionGuard::~DesktopSessionGuard() {
    qInstallMessageHandler(held().previous);
    printHeldLines();
}

} // namespace orbolith
