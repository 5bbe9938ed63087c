#!/usr/bin/env bash
# The ranking server under load, on loopback only, bounded in time: wrk against
#   1. the leaders page (GET /) from a ranking of ENTRIES entries (default 100,000), and nginx
#      serving the very same page as a static file, one after the other in the same run;
#   2. submissions to the API (POST /api/v1/codes) with 32 connections at once, each a new real
#      code, each answered only after the commit that holds it; on the same ranking file.
# Prints a table: requests per second, p50 and p99 latency, and for submissions how many were
# stored and in how many commits (the group commit at work).
#
# Usage: bench/ranking/run-bench.sh [BUILD_DIR]   (default build; needs the test preset's build
#        with benchmarks: orbolith-ranking, make_codes and orbolith-bench-ranking-fill)
# Environment: ENTRIES (100000), SECONDS_EACH (10), PAGE_CONNECTIONS (64), SUBMIT_CONNECTIONS (32)
# Needs wrk and nginx-light (tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
entries=${ENTRIES:-100000}
seconds=${SECONDS_EACH:-10}
page_connections=${PAGE_CONNECTIONS:-64}
submit_connections=${SUBMIT_CONNECTIONS:-32}

work=$(mktemp -d /tmp/ranking-bench-XXXXXX)
chmod 755 "$work"
server_pid=""
nginx_pid=""
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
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

echo "== filling a ranking with $entries entries" >&2
"$build/bench/ranking/orbolith-bench-ranking-fill" "$work/ranking.db" "$entries" >&2

"$build/ranking/orbolith-ranking" --listen 127.0.0.1:0 --database "sqlite:$work/ranking.db" \
    --submissions-per-minute 0 --max-connections 512 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    [[ -s $work/server.out ]] && break
    sleep 0.05
done
url=$(sed -n 's/^listening on //p' "$work/server.out")

mkdir -p "$work/static"
curl -sf "$url" >"$work/static/index.html"
nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/nginx-tmp;
    proxy_temp_path $work/nginx-tmp;
    fastcgi_temp_path $work/nginx-tmp;
    uwsgi_temp_path $work/nginx-tmp;
    scgi_temp_path $work/nginx-tmp;
    types { text/html html; }
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/static;
        index index.html;
    }
}
CONF
mkdir -p "$work/nginx-tmp"
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
sleep 0.5
cmp -s "$work/static/index.html" <(curl -sf "http://127.0.0.1:$nginx_port/") ||
    { echo "nginx does not serve the page" >&2; exit 1; }

echo "== leaders page: orbolith-ranking, then nginx (${seconds}s each, $page_connections connections)" >&2
wrk -t2 -c"$page_connections" -d"${seconds}s" --latency "$url" >"$work/wrk-page.txt"
wrk -t2 -c"$page_connections" -d"${seconds}s" --latency "http://127.0.0.1:$nginx_port/" >"$work/wrk-nginx.txt"

echo "== submissions (${seconds}s, $submit_connections connections)" >&2
"$build/tests/ranking/make_codes" --random 400000 5 >"$work/codes.txt"
cat >"$work/submit.lua" <<'LUA'
local threads = {}
local counter = 0
function setup(thread)
    thread:set("id", counter)
    counter = counter + 1
    table.insert(threads, thread)
end
function init(args)
    codes = {}
    local n = 0
    for line in io.lines(os.getenv("CODES_FILE")) do
        if n % 2 == id then
            codes[#codes + 1] = line
        end
        n = n + 1
    end
    next_code = 1
end
function request()
    local code = codes[next_code]
    next_code = next_code + 1
    local body = '{"code":"' .. code .. '","name":"bench"}'
    return wrk.format("POST", "/api/v1/codes", {["Content-Type"] = "application/json"}, body)
end
LUA
before=$(curl -sf "${url}api/v1/leaders?limit=1" >/dev/null; sqlite3 "$work/ranking.db" 'SELECT count(*) FROM entries')
CODES_FILE="$work/codes.txt" wrk -t2 -c"$submit_connections" -d"${seconds}s" --latency \
    -s "$work/submit.lua" "$url" >"$work/wrk-submit.txt"

kill -TERM "$server_pid"
wait "$server_pid" || true
server_pid=""
after=$(sqlite3 "$work/ranking.db" 'SELECT count(*) FROM entries')
commits=$(sed -n 's/.* \([0-9]*\) submissions stored in \([0-9]*\) commits/\1 \2/p' "$work/server.err")

read -r page_rps page_p50 page_p99 page_bad < <(summarise "$work/wrk-page.txt")
read -r nginx_rps nginx_p50 nginx_p99 nginx_bad < <(summarise "$work/wrk-nginx.txt")
read -r submit_rps submit_p50 submit_p99 submit_bad < <(summarise "$work/wrk-submit.txt")

echo
echo "| what | requests/s | p50 | p99 | not 2xx |"
echo "|---|---|---|---|---|"
echo "| leaders page, orbolith-ranking ($entries entries) | $page_rps | $page_p50 | $page_p99 | $page_bad |"
echo "| same page, nginx static file | $nginx_rps | $nginx_p50 | $nginx_p99 | $nginx_bad |"
echo "| submissions, $submit_connections clients | $submit_rps | $submit_p50 | $submit_p99 | $submit_bad |"
echo
python3 -c "print('leaders page / nginx: %.2f' % ($page_rps / $nginx_rps))"
echo "entries stored during the submission run: $((after - before)); server: ${commits% *} submissions in ${commits#* } commits"
