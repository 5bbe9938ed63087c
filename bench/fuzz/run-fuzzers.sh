#!/usr/bin/env bash
# Fuzzing run: builds every libFuzzer target of tests/fuzz with clang (all of the code instrumented
# and checked by AddressSanitizer and UndefinedBehaviorSanitizer) and runs the targets one after
# the other, each for a bounded time, then reports per target: the seconds it ran, the inputs it
# executed, the coverage libFuzzer printed last (cov: edges, ft: features, corp: corpus size) and
# what it found.
#
# Usage: bench/fuzz/run-fuzzers.sh [SECONDS] [TARGET...]
#   SECONDS   how long each target runs (default 120, or $FUZZ_SECONDS)
#   TARGET    which targets to run, by name (default all): stored_text, verify_input,
#             replay_text, ranking_request, stored_sound, midi_file (the list is build-fuzz/tests/fuzz/fuzz-targets.txt)
# Environment:
#   FUZZ_SECONDS    the default of SECONDS
#   FUZZ_BUILD_DIR  the build folder it configures and builds (default build-fuzz)
#   FUZZ_OUT        where the runs go (default <build>/fuzz-runs); emptied for each target
#   FUZZ_JOBS       parallel build jobs (default 2)
#   FUZZ_RSS_MB     libFuzzer's -rss_limit_mb, the whole process (default 2048)
#   FUZZ_MALLOC_MB  libFuzzer's -malloc_limit_mb, any single allocation (default 256)
#   FUZZ_TIMEOUT    libFuzzer's -timeout, seconds one input may take (default 10)
# Needs clang and libclang-rt-14-dev (tools/install-deps.sh). On a shared machine run it under
# nice: nice -n 10 bench/fuzz/run-fuzzers.sh 300
#
# Each target works on a fresh corpus copied from tests/fuzz/corpus/<name>; the committed corpus
# is never written. An input that crashes, leaks, hangs or runs out of memory ends the target's
# run and is left in <out>/<name>/artifacts/; replay it with build-fuzz/tests/fuzz/<name>_fuzz
# <file>. Once the fault is fixed, add the input to tests/fuzz/corpus/<name>/, where every build
# replays it (ctest -R FuzzCorpus). Inputs that only found new coverage stay in
# <out>/<name>/corpus/; merge the ones worth keeping with <name>_fuzz -merge=1.
# The exit status is 1 if any target found something, 0 otherwise.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-120}}
if [[ ! $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "run-fuzzers.sh: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 2
fi
shift $(($# > 0 ? 1 : 0))
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
out=${FUZZ_OUT:-$build/fuzz-runs}
jobs=${FUZZ_JOBS:-2}
rss_mb=${FUZZ_RSS_MB:-2048}
malloc_mb=${FUZZ_MALLOC_MB:-256}
timeout=${FUZZ_TIMEOUT:-10}

echo "== configuring and building the fuzz targets in $build"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBOLITH_FUZZ=ON -DORBOLITH_WERROR=ON -DORBOLITH_TESTS=ON -DORBOLITH_BENCH=OFF \
    -DORBOLITH_GUI=ON >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 2; }
cmake --build "$build" --target orbolith_fuzz_targets --parallel "$jobs"

mapfile -t known < "$build/tests/fuzz/fuzz-targets.txt"
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=("${known[@]}")
fi
for target in "${targets[@]}"; do
    if [[ " ${known[*]} " != *" $target "* ]]; then
        echo "run-fuzzers.sh: no fuzz target '$target' (there are: ${known[*]})" >&2
        exit 2
    fi
done

# The value of libFuzzer's final statistic `name` in `log`, or "?" if it did not print it.
final_stat() {
    local value
    value=$(sed -n "s/^stat::$1: *//p" "$2" | tail -n 1)
    echo "${value:-?}"
}

# The coverage of the last status line libFuzzer printed: "cov: N ft: N corp: N/size".
last_coverage() {
    local line
    line=$(grep -E '^#[0-9]+.*cov: ' "$1" | tail -n 1 || true)
    sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+\/[0-9]+[a-zA-Z]*).*/\1/' <<<"${line:-none}"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
summary=()
found_any=0
for target in "${targets[@]}"; do
    work=$out/$target
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -r "$root/tests/fuzz/corpus/$target/." "$work/corpus/"
    echo "== $target: $seconds s (log: $work/fuzz.log)"
    started=$(date +%s)
    status=0
    "$build/tests/fuzz/${target}_fuzz" "$work/corpus" -max_total_time="$seconds" \
        -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" -timeout="$timeout" \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" >"$work/fuzz.log" 2>&1 ||
        status=$?
    ran=$(($(date +%s) - started))
    findings=$(find "$work/artifacts" -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
    if [[ -n $findings || $status -ne 0 ]]; then
        found_any=1
        verdict="FOUND (exit $status): ${findings:-no artifact, see the log}"
        tail -n 40 "$work/fuzz.log"
    else
        verdict="nothing found"
    fi
    summary+=("$(printf '%-14s %5s s  %12s executions  %-40s  %s' "$target" "$ran" \
        "$(final_stat number_of_executed_units "$work/fuzz.log")" \
        "$(last_coverage "$work/fuzz.log")" "$verdict")")
done

echo
echo "== results ($seconds s per target)"
printf '%s\n' "${summary[@]}"
exit "$found_any"
