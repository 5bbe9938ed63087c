#pragma once

// The game needs a desktop session. Without one the window toolkit would stop the program with
// an abort and a core dump; these say so in one clear line and end the program with status 1.

#include <optional>
#include <string>

namespace orbolith {

inline constexpr int ExitNoDesktopSession = 1;

// The reason the game cannot open a window, known before the toolkit starts: the platform asked
// for (by -platform, else QT_QPA_PLATFORM) needs a display whose variable is unset. Platforms
// that need no display (offscreen, vnc, ...) pass. `platform` is the -platform value, if any.
[[nodiscard]] std::optional<std::string> missingDesktopSession(const std::string& platform);

// While it lives, the toolkit's messages are held back; a fatal one (no display could be
// reached) prints the one line and ends the program with status 1 instead of aborting. At its
// end the held messages are printed as the toolkit would have printed them.
class DesktopSessionGuard {
public:
    DesktopSessionGuard();
    ~DesktopSessionGuard();

    DesktopSessionGuard(const DesktopSessionGuard&) = delete;
    DesktopSessionGuard& operator=(const DesktopSessionGuard&) = delete;
};

} // namespace orbolith
