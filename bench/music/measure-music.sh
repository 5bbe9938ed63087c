#!/usr/bin/env bash
# Music benchmark: the cost of the background music and the time from a click to the first sound.
#
# Runs orbolith-bench-music (a window with the game's Music menu, on Qt's offscreen platform)
# against a private PulseAudio server whose only sink is a null sink, so the music goes through
# the real sound output path without a sound card; what reaches the sink is recorded and
# measured, to show that sound really came out. Reports, for the game's own track (09.mid):
#   play      click -> handler returned, click -> first audible block handed to the output,
#             peak memory (VmHWM) before the click and while the track plays, CPU while playing,
#             CPU after "No music" is chosen, and a second click with the synthesizer running;
#   restore   how long the restore at start holds the window's thread, and the time until sound;
#   pulled    click -> first audible sample when the program renders the sound itself;
#   heard     the RMS amplitude recorded from the null sink's monitor (silence is 0);
#   startup   instructions (valgrind) and peak memory of the window with no Music menu, and with
#             the Music menu restoring a missing "Sound" and "00": the music must add nothing
#             that shows.
# The output path adds the sound output's own buffer to the figures, which the program cannot
# see: audio.period-size x audio.periods as the player sets them, 512 x 4 frames = 46 ms at
# 44.1 kHz with ALSA (PulseAudio asks for one block, 12 ms, and the server adds its own).
# A private PulseAudio server's null sink holds the first write of a new stream for 0.6-2 s,
# whatever the client (a bare FluidSynth program shows the same), so "click_to_first_sound" of
# the first choice is dominated by that; the pulled figures show the program's own part.
#
# Needs: pulseaudio, pulseaudio-utils (pactl, parecord), sox, valgrind.
# Usage: measure-music.sh [BUILD_DIR]    (default: build; configure it with -DORBOLITH_BENCH=ON)
set -euo pipefail

build=${1:-build}
bench=$build/bench/music/orbolith-bench-music
track=$build/app/09.mid

die() {
    echo "measure-music: $*" >&2
    exit 1
}

for command in pulseaudio pactl parecord sox valgrind; do
    command -v "$command" >/dev/null || die "$command is missing (apt-get install pulseaudio pulseaudio-utils sox valgrind)"
done
[[ -x $bench && -f $track ]] || die "build $bench and $track first (cmake -DORBOLITH_BENCH=ON)"
bench=$(realpath "$bench")
track=$(realpath "$track")

# A throw-away home and runtime folder: the private server and the benchmark never see the
# user's own.
scratch=$(mktemp -d)
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run XDG_DATA_HOME=$scratch/data
export XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

recorder=
cleanup() {
    [[ -n $recorder ]] && kill "$recorder" 2>/dev/null && wait "$recorder" 2>/dev/null
    pulseaudio --kill 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=cap" --load="module-native-protocol-unix" 2>/dev/null
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || die "the private PulseAudio server did not start"

run() {
    "$bench" "$@" 2>/dev/null | sed 's/^/  /'
}

parecord --device=cap.monitor --file-format=wav "$scratch/heard.wav" &
recorder=$!
sleep 0.5

echo "play (sound output: FluidSynth's choice, here PulseAudio's null sink)"
run play --seconds 10 "$track"
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=
echo "heard"
sox "$scratch/heard.wav" -n stat 2>&1 | grep -E 'Length|RMS     amplitude' | sed 's/^/  /'

echo "restore (sound output as above)"
run restore "$track"

echo "pulled (no sound output: the program renders the sound itself)"
run play --pulled --seconds 5 "$track"

echo "startup (valgrind --tool=callgrind; instructions and peak memory)"
startup() {
    local name=$1
    shift
    local out=$scratch/callgrind.$name
    local collected hwm
    collected=$(timeout -s INT 60 valgrind --tool=callgrind --callgrind-out-file="$out" \
        "$bench" idle "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    hwm=$("$bench" idle "$@" 2>/dev/null | sed -n 's/hwm_kb=//p')
    printf '  %-28s %12s instructions  %6s kB peak\n' "$name" "$collected" "$hwm"
}
startup "no Music menu" none
startup "Music menu, Sound missing" restore ""
startup "Music menu, Sound 00" restore 00
