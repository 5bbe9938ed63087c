#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it as dpkg sees it: its control fields and
# dependencies, that it holds exactly the installed files under /usr and nothing else (no
# machine-wide score folder, no scripts that would make one), and stripped programs.
# With a fifth argument "ranking", the ranking server's package made in the same run is checked
# too (check-ranking-package.sh).
#   check-package.sh <build folder> <installed-files.txt> <web page of the build> <version> [ranking]
set -euo pipefail

build=$(realpath "$1")
expected_files=$(realpath "$2")
web_page=$3
version=$4
with_ranking=${5:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
packages=("$work"/orbolith_*.deb)
((${#packages[@]} == 1)) || fail "cpack made ${#packages[@]} packages, not one"
deb=${packages[0]}
echo "made $(basename "$deb")"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [[ $(field "$1") == "$2" ]] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package orbolith
expect_field Version "$version"
expect_field Section games
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Homepage "$web_page"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer \"$(field Maintainer)\" has no address"
[[ -n $(field Description) ]] || fail "no Description"

# Every dependency the game needs at run time, the ones dpkg-shlibdeps finds and the ones it
# cannot (the platform plugin, FluidSynth opened with dlopen, the sound font, the font).
depends=$(field Depends)
depended_on=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
    libsqlite3-0 libfluidsynth3 timgm6mb-soundfont fonts-liberation; do
    grep -qxF "$package" <<<"$depended_on" || fail "Depends lacks $package: $depends"
done
[[ -z $(sort <<<"$depended_on" | uniq -d) ]] || fail "Depends names a package twice: $depends"
# On a Wayland desktop the window opens natively through Qt's Wayland platform.
tr ',' '\n' <<<"$(field Recommends)" | sed 's/^ *//; s/ .*//' | grep -qxF qt6-wayland ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"

# The files: the installed ones under /usr, and nothing in /var or anywhere else.
diff <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort) \
    <(grep -v '^#' "$expected_files" | sort) || fail "the package's files (<) differ from the list (>)"
if dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '^\./usr/\|^\./$'; then
    fail "the package puts files outside /usr"
fi
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort |
    tr '\n' ' ')
[[ $control_files == "control md5sums " ]] ||
    fail "the package has control files beyond control and md5sums: $control_files"

dpkg-deb --extract "$deb" "$work/root"
for program in games/orbolith bin/orbolith-verify; do
    file "$work/root/usr/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
echo "PASS"
if [[ $with_ranking == ranking ]]; then
    "$(dirname "$0")/check-ranking-package.sh" "$build" "$version" "$work"
fi
