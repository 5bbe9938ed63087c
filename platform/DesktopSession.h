#pragma once

// The game needs a desktop session. Without one the window toolkit would stop the program with
// an abort and a core dump; these say so in one clear line and end the program with status 1.
// A toolkit that fails to start for another reason ends it with status 1 too, in its own words.

#include <optional>
#include <string>

namespace orbolith {

inline constexpr int ExitNoDesktopSession = 1;

// The reason the game cannot open a window, known before the toolkit starts: the platform asked
// for (by -platform, else QT_QPA_PLATFORM) needs a display whose variable is unset: DISPLAY for
// X11's, either for the toolkit's own choice. Wayland's passes (it tries the compositor's usual
// socket without WAYLAND_DISPLAY), as do platforms that need no display (offscreen, vnc, ...).
// `platform` is the -platform value, if any.
[[nodiscard]] std::optional<std::string> missingDesktopSession(const std::string& platform);

// While it lives, the toolkit's messages are held back. A fatal one ends the program with status
// 1 instead of the toolkit's abort: after the toolkit said it could not connect to a display,
// with the one line that says which display, X11's or Wayland's or both as tried, could not be
// reached; for any other reason, with the
// toolkit's own messages, the fatal one last. At its end the held messages are printed as the
// toolkit would have printed them.
class DesktopSessionGuard {
public:
    DesktopSessionGuard();
    ~DesktopSessionGuard();

    DesktopSessionGuard(const DesktopSessionGuard&) = delete;
    DesktopSessionGuard& operator=(const DesktopSessionGuard&) = delete;
};

} // namespace orbolith
