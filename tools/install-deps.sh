#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Orbolith need,
# skipping the ones already present. Safe to run again and again.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake make ninja-build lld pkg-config clang-format
    # the game window
    qt6-base-dev fonts-liberation
    # the game in the player's language: Qt Linguist's CMake support (lupdate, lrelease) for the
    # catalogues, and Qt's own translations of its standard buttons and dialogs
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    # the settings store, and its shell for looking at the file as an administrator would
    libsqlite3-dev sqlite3
    # the music: FluidSynth's header (the game loads the library itself when music is first
    # played) and a small General MIDI sound font
    libfluidsynth-dev timgm6mb-soundfont
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # the fuzz targets of the readers of stored and typed text (libFuzzer comes with clang's
    # runtime; bench/fuzz/run-fuzzers.sh builds and runs them)
    clang libclang-rt-14-dev
    # a real X server for screenshots, the start-up benchmark and the installed game's smoke
    # test, which drives the game through it, photographs its labels and watches its music folder
    xvfb xauth xdotool qt6-qpa-plugins imagemagick inotify-tools
    # a window manager that decorates windows, for the tests of where windows open and stay,
    # the X tools that read their frames, and a reader of the X selection
    openbox x11-utils xclip
    # a Wayland desktop for the game's test there: weston (its headless compositor, and its X11 one
    # inside Xvfb, which passes xdotool's keys on as a Wayland keyboard's) and Qt's Wayland
    # platform, which the package recommends
    weston qt6-wayland
    # the desktop files' validators, and the scalable icon's renderer for its test
    desktop-file-utils appstream qt6-svg-dev
    # the Debian package: CPack finds its library dependencies with dpkg-shlibdeps and file
    dpkg-dev file
    # the all-time ranking server: its HTTP library; its browser test (Chromium driven by
    # Selenium); and its benchmark's load tool and the static-file server it is measured against
    libmicrohttpd-dev chromium chromium-driver python3-selenium wrk nginx-light
    # the reader and writer of its API's JSON (header only: nothing for the package to depend on)
    nlohmann-json3-dev
    # ICU's character properties, for the names that cannot be seen and the white space in a
    # pasted code
    libicu-dev
    # its PostgreSQL store (libpq), the throw-away clusters its tests and benchmark start, and
    # systemd-analyze for its package's unit
    libpq-dev postgresql postgresql-client systemd
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
