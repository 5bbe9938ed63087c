#!/usr/bin/env bash
# The ranking server under load, on loopback only, bounded in time, all in one run so that the
# figures compare: wrk against
#   1. the leaders page (GET /, the verified games) from a ranking of ENTRIES games (default
#      100,000; as many entries of codes beside them),
#   2. a deep page of it (GET /?page=2000, the last of 100,000 games),
#   3. submissions of codes to the API (POST /api/v1/codes) with 32 connections at once, each a
#      new real code, each answered only after the commit that holds it, and
#   4. submissions of replays (POST /api/v1/replays) with 32 connections at once, each a new real
#      game played by a bot from a seed of its own, played again by the server and answered only
#      after the commit that holds it,
# on each of: one process on an SQLite file; one process on PostgreSQL; two processes on one
# PostgreSQL database behind nginx, configured by the example site that the package ships; and
# nginx serving the same leaders page as a static file.
# Prints a table: requests per second, p50 and p99 latency, answers other than 2xx, and for
# submissions how many were stored and in how many commits (the group commit at work); then the
# leaders page against nginx and the deep page against the first.
#
# Usage: bench/ranking/run-bench.sh [BUILD_DIR]   (default build; needs the test preset's build
#        with benchmarks: orbolith-ranking, make_codes, make_replays and
#        orbolith-bench-ranking-fill)
# Environment: ENTRIES (100000), SECONDS_EACH (10), PAGE_CONNECTIONS (64), SUBMIT_CONNECTIONS (32),
#              DEEP_PAGE (2000), REPLAYS_EACH (300000), WRK_THREADS (2), NGINX_WORKERS (2; auto
#              for one a core). On a machine of many cores, two threads of wrk are the bottleneck
#              and two workers of nginx its limit: WRK_THREADS=8 NGINX_WORKERS=auto measures the
#              servers instead.
# Needs wrk, nginx-light and PostgreSQL (tools/install-deps.sh); the PostgreSQL cluster is a
# throw-away one on a Unix socket (tests/ranking/pg-cluster.sh), removed at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
entries=${ENTRIES:-100000}
seconds=${SECONDS_EACH:-10}
page_connections=${PAGE_CONNECTIONS:-64}
submit_connections=${SUBMIT_CONNECTIONS:-32}
deep_page=${DEEP_PAGE:-2000}
wrk_threads=${WRK_THREADS:-2}
nginx_workers=${NGINX_WORKERS:-2}
# More than the fastest store takes in a run: should a run send them all, it starts them again,
# and the column "stored" shows fewer games than answers.
replays_each=${REPLAYS_EACH:-300000}

work=$(mktemp -d /tmp/ranking-bench-XXXXXX)
chmod 755 "$work"
cluster=$work/pg
pids=()
nginx_pid=
cleanup() {
    [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    tests/ranking/pg-cluster.sh remove "$cluster" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# wrk's summary as "requests/s p50 p99 non2xx".
summarise() {
    awk '
        / 50%/ { p50 = $2 }
        / 99%/ { p99 = $2 }
        /Requests\/sec/ { rps = $2 }
        /Non-2xx or 3xx/ { bad = $5 }
        END { printf "%s %s %s %s\n", rps, p50, p99, (bad == "" ? 0 : bad) }' "$1"
}

# start_server NAME DATABASE [PORT]: starts orbolith-ranking; sets $url.
start_server() {
    local name=$1 database=$2 listen=127.0.0.1:${3:-0}
    "$build/ranking/orbolith-ranking" --listen "$listen" --database "$database" \
        --submissions-per-minute 0 --max-connections 512 --trusted-proxy 127.0.0.1 \
        >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    for _ in $(seq 200); do
        [[ -s $work/$name.out ]] && break
        sleep 0.05
    done
    url=$(sed -n 's/^listening on //p' "$work/$name.out")
    [[ -n $url ]] || { cat "$work/$name.err" >&2; exit 1; }
}

# stop_servers: SIGTERM to every server started since the last call; adds up their commits of
# codes ($stored, $commits) and of games ($games, $game_commits).
stop_servers() {
    stored=0
    commits=0
    games=0
    game_commits=0
    for pid in "${pids[@]}"; do
        kill -TERM "$pid"
        wait "$pid" || true
    done
    pids=()
    for err in "$work"/*.err; do
        read -r s c < <(sed -n 's/.* \([0-9]*\) submissions stored in \([0-9]*\) commits.*/\1 \2/p' "$err") || continue
        stored=$((stored + ${s:-0}))
        commits=$((commits + ${c:-0}))
        read -r s c < <(sed -n 's/.* \([0-9]*\) games in \([0-9]*\) commits/\1 \2/p' "$err") || true
        games=$((games + ${s:-0}))
        game_commits=$((game_commits + ${c:-0}))
        mv "$err" "$err.done"
    done
}

# Each of wrk's two threads sends its half of the lines of $LINES_FILE, one a request, as the
# member $MEMBER of a JSON body to $TARGET_PATH.
cat >"$work/submit.lua" <<'LUA'
local counter = 0
function setup(thread)
    thread:set("id", counter)
    counter = counter + 1
end
function init(args)
    lines = {}
    local n = 0
    for line in io.lines(os.getenv("LINES_FILE")) do
        if n % 2 == id then
            lines[#lines + 1] = line
        end
        n = n + 1
    end
    next_line = 1
    member = os.getenv("MEMBER")
    path = os.getenv("TARGET_PATH")
end
function request()
    local line = lines[next_line]
    next_line = next_line % #lines + 1
    local body = '{"' .. member .. '":"' .. line .. '","name":"bench"}'
    return wrk.format("POST", path, {["Content-Type"] = "application/json"}, body)
end
LUA

rows=()
# measure LABEL URL SEED: the leaders page, a deep page, then submissions of fresh codes and of
# fresh replays (seeds of their own for each run: none is a game held already), against URL.
measure() {
    local label=$1 target=$2 seed=$3
    echo "== $label: leaders page, page $deep_page, codes, replays (${seconds}s each)" >&2
    wrk -t"$wrk_threads" -c"$page_connections" -d"${seconds}s" --latency "$target" >"$work/wrk-page-$seed.txt"
    wrk -t"$wrk_threads" -c"$page_connections" -d"${seconds}s" --latency "$target?page=$deep_page" \
        >"$work/wrk-deep-$seed.txt"
    "$build/tests/ranking/make_codes" --random 300000 "$seed" >"$work/codes.txt"
    LINES_FILE="$work/codes.txt" MEMBER=code TARGET_PATH=/api/v1/codes \
        wrk -t2 -c"$submit_connections" -d"${seconds}s" --latency -s "$work/submit.lua" \
        "$target" >"$work/wrk-submit-$seed.txt"
    LINES_FILE="$work/replays-$seed.txt" MEMBER=replay TARGET_PATH=/api/v1/replays \
        wrk -t2 -c"$submit_connections" -d"${seconds}s" --latency -s "$work/submit.lua" \
        "$target" >"$work/wrk-replays-$seed.txt"
    stop_servers
    local rps p50 p99 bad
    read -r rps p50 p99 bad < <(summarise "$work/wrk-page-$seed.txt")
    rows+=("| leaders page, $label | $rps | $p50 | $p99 | $bad | |")
    read -r rps p50 p99 bad < <(summarise "$work/wrk-deep-$seed.txt")
    rows+=("| page $deep_page, $label | $rps | $p50 | $p99 | $bad | |")
    read -r rps p50 p99 bad < <(summarise "$work/wrk-submit-$seed.txt")
    rows+=("| codes ($submit_connections clients), $label | $rps | $p50 | $p99 | $bad | $stored in $commits commits |")
    read -r rps p50 p99 bad < <(summarise "$work/wrk-replays-$seed.txt")
    rows+=("| replays ($submit_connections clients), $label | $rps | $p50 | $p99 | $bad | $games in $game_commits commits |")
    page_rps[$seed]=$(summarise "$work/wrk-page-$seed.txt" | cut -d' ' -f1)
    page_p99[$seed]=$(summarise "$work/wrk-page-$seed.txt" | cut -d' ' -f3)
    deep_rps[$seed]=$(summarise "$work/wrk-deep-$seed.txt" | cut -d' ' -f1)
}
declare -A page_rps page_p99 deep_rps

echo "== making $replays_each replays for each run" >&2
for seed in 1 2 3; do
    "$build/tests/ranking/make_replays" "$((seed * 10000000))" "$replays_each" >"$work/replays-$seed.txt" &
done
wait
echo "== filling an SQLite file and a PostgreSQL database with $entries entries and games each" >&2
"$build/tests/ranking/make_replays" 1 "$entries" >"$work/filled-games.txt"
"$build/bench/ranking/orbolith-bench-ranking-fill" "sqlite:$work/ranking.db" "$entries" \
    --games "$work/filled-games.txt" >&2
pg_base=$(tests/ranking/pg-cluster.sh start "$cluster")
psql -q "$pg_base" -c "CREATE DATABASE ranking"
pg="postgresql://orbolith@/ranking?host=$cluster"
"$build/bench/ranking/orbolith-bench-ranking-fill" "$pg" "$entries" \
    --games "$work/filled-games.txt" >&2
psql -q "$pg" -c "VACUUM ANALYZE entries" -c "VACUUM ANALYZE games"

# nginx: the static page, and the shipped example site in front of two processes.
start_server sqlite-page "sqlite:$work/ranking.db"
mkdir -p "$work/static" "$work/nginx-tmp"
curl -sf "$url" >"$work/static/index.html"
stop_servers
static_port=$(free_port)
front_port=$(free_port)
backend_one=$(free_port)
backend_two=$(free_port)
sed -e "s/127.0.0.1:8081/127.0.0.1:$backend_one/; s/127.0.0.1:8082/127.0.0.1:$backend_two/" \
    -e "s/^    listen 80;/    listen 127.0.0.1:$front_port;/; /listen \[::\]:80;/d" \
    packaging/ranking/nginx-orbolith-ranking.conf >"$work/site.conf"
cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes $nginx_workers;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 2048; }
http {
    access_log off;
    client_body_temp_path $work/nginx-tmp;
    proxy_temp_path $work/nginx-tmp;
    fastcgi_temp_path $work/nginx-tmp;
    uwsgi_temp_path $work/nginx-tmp;
    scgi_temp_path $work/nginx-tmp;
    types { text/html html; }
    server {
        listen 127.0.0.1:$static_port;
        root $work/static;
        index index.html;
    }
    include $work/site.conf;
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
sleep 0.5
cmp -s "$work/static/index.html" <(curl -sf "http://127.0.0.1:$static_port/") ||
    { echo "nginx does not serve the page" >&2; exit 1; }

start_server sqlite "sqlite:$work/ranking.db"
measure "1 process, SQLite" "$url" 1
start_server postgresql "$pg"
measure "1 process, PostgreSQL" "$url" 2
start_server front-one "$pg" "$backend_one"
start_server front-two "$pg" "$backend_two"
curl -sf "http://127.0.0.1:$front_port/healthz" >/dev/null ||
    { echo "nginx does not reach the ranking" >&2; exit 1; }
measure "2 processes behind nginx, PostgreSQL" "http://127.0.0.1:$front_port/" 3

echo "== nginx serving the leaders page as a static file (${seconds}s)" >&2
wrk -t"$wrk_threads" -c"$page_connections" -d"${seconds}s" --latency "http://127.0.0.1:$static_port/" >"$work/wrk-nginx.txt"
kill "$nginx_pid"
wait "$nginx_pid" 2>/dev/null || true
nginx_pid=
read -r nginx_rps nginx_p50 nginx_p99 nginx_bad < <(summarise "$work/wrk-nginx.txt")

echo
echo "| what ($entries games, as many entries) | requests/s | p50 | p99 | not 2xx | stored |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo "| same page, nginx static file | $nginx_rps | $nginx_p50 | $nginx_p99 | $nginx_bad | |"
echo
# wrk writes latencies with their unit (us, ms, s).
to_ms() {
    python3 -c "import re,sys; v, u = re.match(r'([0-9.]+)([a-z]+)', sys.argv[1]).groups(); print(float(v) * {'us': 0.001, 'ms': 1, 's': 1000, 'm': 60000}[u])" "$1"
}
nginx_p99_ms=$(to_ms "$nginx_p99")
for seed in 1 2 3; do
    name=$([[ $seed == 1 ]] && echo "SQLite" || ([[ $seed == 2 ]] && echo "PostgreSQL" || echo "2 processes behind nginx"))
    python3 -c "print('leaders page, %s: %.2f times nginx\'s rate, p99 %.1f times nginx\'s; page $deep_page at %.2f of the first page\'s rate' % ('$name', ${page_rps[$seed]} / $nginx_rps, $(to_ms "${page_p99[$seed]}") / $nginx_p99_ms, ${deep_rps[$seed]} / ${page_rps[$seed]}))"
done
