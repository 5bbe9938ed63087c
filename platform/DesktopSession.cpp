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

// An unset variable and one set to nothing both come back as an empty string, so callers treat
// them alike.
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
    // The toolkit said it could not connect to the display of its X11 platform, of its Wayland
    // platform (either or both, as it tried them).
    bool x11Failed = false;
    bool waylandFailed = false;
};

// Qt takes a plain function pointer as its handler, so holdMessage can reach its state only
// through a static.
HeldMessages& held() {
    static HeldMessages messages;
    return messages;
}

std::string x11DisplayState() {
    const std::string x11 = variable("DISPLAY");
    return x11.empty() ? "DISPLAY is unset" : "DISPLAY \"" + x11 + "\" is unreachable";
}

// Without WAYLAND_DISPLAY the Wayland platform tries the compositor's usual socket.
std::string waylandDisplayState() {
    const std::string wayland = variable("WAYLAND_DISPLAY");
    return wayland.empty() ? "WAYLAND_DISPLAY is unset, and no compositor answers at \"wayland-0\""
                           : "WAYLAND_DISPLAY \"" + wayland + "\" is unreachable";
}

// Names the displays the toolkit tried; the X11 one first, as the toolkit's usual choice.
std::string unreachableDisplayLine() {
    const bool both = held().x11Failed == held().waylandFailed;
    std::string line = "the game needs a desktop session, and none could be reached (";
    if (held().x11Failed || both) {
        line += x11DisplayState();
    }
    if (both) {
        line += ", ";
    }
    if (held().waylandFailed || both) {
        line += waylandDisplayState();
    }
    return line + ")";
}

// The toolkit's words when connecting to the display fails: the X11 platform's own warning, and
// the Wayland platform's, which comes without a category.
void noteConnectionFailure(const QMessageLogContext& context, const QString& message) {
    const std::string_view category = context.category != nullptr ? context.category : "";
    if (category == "qt.qpa.xcb" &&
        message.startsWith(QLatin1String("could not connect to display"))) {
        held().x11Failed = true;
    }
    if (message.startsWith(QLatin1String("Failed to create wl_display"))) {
        held().waylandFailed = true;
    }
}

void printHeldLines() {
    for (const QString& line : held().lines) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    held().lines.clear();
    std::fflush(stderr);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    noteConnectionFailure(context, message);
    held().lines.push_back(qFormatLogMessage(type, context, message));
    if (type != QtFatalMsg) {
        return;
    }
    if (held().x11Failed || held().waylandFailed) {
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
    if (chosen.starts_with("xcb")) {
        return x11Set ? std::nullopt
                      : std::optional<std::string>("the game needs a desktop session, but DISPLAY "
                                                   "is unset for the X11 platform asked for");
    }
    if (!chosen.empty()) {
        // Wayland's platform tries the usual socket without WAYLAND_DISPLAY (and says when that
        // fails); any other is a platform of its own, such as offscreen.
        return std::nullopt;
    }
    if (x11Set || waylandSet) {
        return std::nullopt;
    }
    return "the game needs a desktop session, but DISPLAY and WAYLAND_DISPLAY are both unset";
}

DesktopSessionGuard::DesktopSessionGuard() {
    held().lines.clear();
    held().x11Failed = false;
    held().waylandFailed = false;
    held().previous = qInstallMessageHandler(holdMessage);
}

DesktopSessionGuard::~DesktopSessionGuard() {
    qInstallMessageHandler(held().previous);
    printHeldLines();
}

} // namespace orbolith
