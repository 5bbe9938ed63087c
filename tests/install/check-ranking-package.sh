#!/usr/bin/env bash
# Checks the Debian package of the ranking server, orbolith-ranking, as dpkg
# and systemd see it: its control fields and files, its settings file kept as a conffile, no
# dependency between it and the game's package either way, and its systemd unit verified and
# rated by `systemd-analyze security` (exposure at most MAX_EXPOSURE, default 2.0).
#   check-ranking-package.sh <build folder> <version> [<folder with the packages made>]
# check-package.sh calls it with the packages it has made, so that CPack runs once.
set -euo pipefail

build=$(realpath "$1")
version=$2
made=${3:-}
max_exposure=${MAX_EXPOSURE:-2.0}

work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-ranking-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ -z $made ]]; then
    made=$work
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
fi
deb=$made/orbolith-ranking_${version}_$(dpkg --print-architecture).deb
game=$made/orbolith_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no orbolith-ranking package: $(ls "$work")"
[[ -f $game ]] || fail "no game package beside it: $(ls "$work")"
echo "== $(basename "$deb")"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$1" "$2"; }
[[ $(field "$deb" Package) == orbolith-ranking ]] || fail "Package is $(field "$deb" Package)"
[[ $(field "$deb" Version) == "$version" ]] || fail "Version is $(field "$deb" Version)"
[[ $(field "$deb" Description) == "all-time ranking server"* ]] || fail "Description: $(field "$deb" Description)"
depends=$(field "$deb" Depends)
for package in libc6 libpq5 libmicrohttpd12 libsqlite3-0; do
    grep -qw "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
for pair in "$deb:orbolith" "$game:orbolith-ranking"; do
    relations=$(field "${pair%%:*}" Depends)$(field "${pair%%:*}" Recommends)$(field "${pair%%:*}" Pre-Depends)
    tr ',' '\n' <<<"$relations" | sed 's/^ *//; s/ .*//' | grep -qxF "${pair#*:}" &&
        fail "$(basename "${pair%%:*}") depends on ${pair#*:}"
done

diff <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort) - <<'FILES' ||
etc/default/orbolith-ranking
usr/lib/systemd/system/orbolith-ranking.service
usr/sbin/orbolith-ranking
usr/share/doc/orbolith-ranking/changelog.gz
usr/share/doc/orbolith-ranking/copyright
usr/share/doc/orbolith-ranking/examples/nginx-orbolith-ranking.conf
usr/share/man/man8/orbolith-ranking.8.gz
FILES
    fail "the package's files (<) differ from the expected ones (>)"
[[ $(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles) == /etc/default/orbolith-ranking ]] ||
    fail "the settings file is not a conffile"

dpkg-deb --extract "$deb" "$work/root"
file "$work/root/usr/sbin/orbolith-ranking" | grep -q ', stripped' || fail "the program is not stripped"
"$work/root/usr/sbin/orbolith-ranking" --version | grep -qxF "orbolith-ranking $version" ||
    fail "the packaged program does not tell its version"
for text in 'trusted\-proxy' 'hide\-game' 'max\-replay\-bytes' '/api/v1/replays' '/daily'; do
    zcat "$work/root/usr/share/man/man8/orbolith-ranking.8.gz" | grep -qF -- "$text" ||
        fail "the manual page lacks $text"
done

# The unit as systemd reads it; the program is where the package puts it, so its path is turned
# to the unpacked copy for the check.
unit=$work/orbolith-ranking.service
sed "s|/usr/sbin/orbolith-ranking|$work/root/usr/sbin/orbolith-ranking|" \
    "$work/root/usr/lib/systemd/system/orbolith-ranking.service" >"$unit"
grep -qx 'DynamicUser=yes' "$unit" || fail "the unit has no dynamic user"
grep -qx 'StateDirectory=orbolith-ranking' "$unit" || fail "the unit has no state folder"
grep -qx 'EnvironmentFile=/etc/default/orbolith-ranking' "$unit" || fail "the unit reads no settings"
systemd-analyze verify --man=no "$unit" || fail "systemd-analyze verify"
systemd-analyze security --offline=true --no-pager "$unit" >"$work/security.txt" ||
    { cat "$work/security.txt"; fail "systemd-analyze security"; }
exposure=$(sed -n 's/.*Overall exposure level for orbolith-ranking.service: \([0-9.]*\).*/\1/p' "$work/security.txt")
[[ -n $exposure ]] || { cat "$work/security.txt"; fail "no exposure level"; }
echo "systemd-analyze security: exposure $exposure"
awk -v e="$exposure" -v m="$max_exposure" 'BEGIN { exit !(e <= m) }' ||
    fail "exposure $exposure is above $max_exposure"
echo "PASS: orbolith-ranking"
