#!/bin/sh
# A private, throw-away PostgreSQL cluster listening only on a Unix socket in its own folder.
#   pg-cluster.sh start FOLDER   make and start it; prints its URI (database "postgres")
#   pg-cluster.sh down FOLDER    stop the server, keep the data
#   pg-cluster.sh up FOLDER      start it again
#   pg-cluster.sh remove FOLDER  stop it at once and delete the folder
# PostgreSQL refuses to run as root, so as root the server runs as "nobody".
set -eu
bin=${ORBOLITH_PG_BIN:-/usr/lib/postgresql/15/bin}
action=$1
folder=$2

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

server_up() {
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
        -o "-k $folder -c listen_addresses= -c max_connections=200 -c shared_buffers=64MB" \
        start >/dev/null
}

case $action in
start)
    mkdir -p "$folder"
    [ "$(id -u)" = 0 ] && chown nobody "$folder"
    chmod 700 "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U orbolith -A trust -E UTF8 --locale=C \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    server_up
    echo "postgresql://orbolith@/postgres?host=$folder"
    ;;
down)
    as_owner "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
    ;;
up)
    server_up
    ;;
remove)
    if [ -d "$folder/data" ]; then
        as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
    ;;
*)
    echo "usage: pg-cluster.sh start|down|up|remove FOLDER" >&2
    exit 2
    ;;
esac
