#!/usr/bin/env bash
# The fleet benchmark: many workstations on one company database server.
#
#   bench/fleet/fleet.sh [--stage DIR] [--work DIR] [--servers pg,my] [--workstations 100,1000]
#                        [--reminders 10000,1000000] [--modules 2000] [--interval 5]
#                        [--ticks-seconds 30] [--storm-window 60] [--storm-timeout 300]
#                        [--label TEXT]
#
# For each server (private PostgreSQL and MariaDB of scripts/test_servers.sh): the demo
# installation made by the staged atrium-admin, grown with fleet accounts (as many as the largest
# fleet), modules and reminders; one real start of the shell for the account ws10001 and its timer
# ticks captured from the server's statement log (capture.py); then, for every data size and fleet
# size, replayed by the server's own load tool (pgbench, sysbench with replay.lua), one account
# and one connection per workstation:
#   storm  every workstation starts within --storm-window seconds (a start's statements on a new
#          connection; pgbench: arrivals at N per window)
#   ticks  every workstation sends one timer period of ticks every --interval seconds (the
#          shell's 5 minutes, compressed) for --ticks-seconds
# The server's CPU is sampled from /proc meanwhile (cpu_sampler.py); summarize.py turns each run
# into a row of WORK/results.csv. Reminders sizes above 2,000,000 bring --modules-large modules
# (default 20000).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

stage=$repo/build/stage
work=${ATRIUM_FLEET_DIR:-/tmp/atrium-fleet}
servers=pg,my
workstations=100,1000
reminders=10000,1000000
modules=2000
modules_large=20000
interval=5
ticks_seconds=30
storm_window=60
storm_timeout=300
label=""
while [ $# -gt 0 ]; do
    case "$1" in
    --stage) stage=$2 ;;
    --work) work=$2 ;;
    --servers) servers=$2 ;;
    --workstations) workstations=$2 ;;
    --reminders) reminders=$2 ;;
    --modules) modules=$2 ;;
    --modules-large) modules_large=$2 ;;
    --interval) interval=$2 ;;
    --ticks-seconds) ticks_seconds=$2 ;;
    --storm-window) storm_window=$2 ;;
    --storm-timeout) storm_timeout=$2 ;;
    --label) label=$2 ;;
    *)
        sed -n '2,20p' "$0" >&2
        exit 2
        ;;
    esac
    shift 2
done
mkdir -p "$work"
work=$(cd "$work" && pwd)
results=$work/results.csv
[ -f "$results" ] || echo "label,run,workstations,count,p50,p99,last_ready_s|cpu_ms_per_tick,cpu_ms_per_start|cpu_s_per_workstation_hour" >"$results"
IFS=, read -r -a fleet_sizes <<<"$workstations"
IFS=, read -r -a data_sizes <<<"$reminders"
largest=$(printf '%s\n' "${fleet_sizes[@]}" | sort -n | tail -1)
accounts=$((largest > 1000 ? largest : 1000))
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

log() { echo "[$(date +%T)] $*" >&2; }

bash "$repo/scripts/test_servers.sh" start "$work/servers" >/dev/null
# shellcheck disable=SC1091
source "$work/servers/servers.env"
trap 'bash "$repo/scripts/test_servers.sh" stop "$work/servers" >/dev/null' EXIT
export PGPASSWORD=$PG_PASSWORD

# PostgreSQL with room for the fleet's connections and the same memory MariaDB gets; the
# statement log only while a start is captured (logging every statement costs the server).
restart_postgres() {
    ATRIUM_PG_OPTIONS="-c max_connections=$((largest + 50)) -c shared_buffers=1GB $1" \
        bash "$repo/scripts/test_servers.sh" down "$work/servers" pg >/dev/null
    ATRIUM_PG_OPTIONS="-c max_connections=$((largest + 50)) -c shared_buffers=1GB $1" \
        bash "$repo/scripts/test_servers.sh" up "$work/servers" pg >/dev/null
}

# MariaDB likewise; it needs a file for every connection, which its default limit does not allow.
restart_mariadb() {
    ATRIUM_MY_OPTIONS="--max-connections=$((largest + 50)) --open-files-limit=$((2 * largest + 2000)) --innodb-buffer-pool-size=1G" \
        bash "$repo/scripts/test_servers.sh" down "$work/servers" my >/dev/null
    ATRIUM_MY_OPTIONS="--max-connections=$((largest + 50)) --open-files-limit=$((2 * largest + 2000)) --innodb-buffer-pool-size=1G" \
        bash "$repo/scripts/test_servers.sh" up "$work/servers" my >/dev/null
}

pg_sql() { psql -q -X -v ON_ERROR_STOP=1 -h "$PG_HOST" -p "$PG_PORT" -U "$PG_USER" "$PG_DATABASE" "$@"; }
my_sql() {
    mariadb --no-defaults -h "$MY_HOST" -P "$MY_PORT" -u "$MY_USER" -p"$MY_PASSWORD" \
        --default-character-set=utf8mb4 "$MY_DATABASE" "$@"
}
query() { if [ "$1" = pg ]; then pg_sql -c "$2"; else my_sql -e "$2"; fi; }

make_installation() {
    local kind=$1 options
    if [ "$kind" = pg ]; then
        options=(--kind 7 --server "$PG_HOST" --port "$PG_PORT" --database "$PG_DATABASE"
            --user "$PG_USER" --password "$PG_PASSWORD")
    else
        options=(--kind 0 --server "$MY_HOST" --port "$MY_PORT" --database "$MY_DATABASE"
            --user "$MY_USER" --password "$MY_PASSWORD")
    fi
    rm -rf "$work/inst-$kind"
    "$stage/atrium-admin" demo "$work/inst-$kind" --force "${options[@]}" >/dev/null
}

grown_reminders=0
grown_modules=0
grow() {
    local kind=$1 to_reminders=$2 to_modules=$3
    log "$kind: growing to $to_reminders reminders, $to_modules modules, $accounts accounts"
    if [ "$kind" = pg ]; then
        pg_sql -v accounts="$accounts" -v modules_from="$grown_modules" -v modules_to="$to_modules" \
            -v reminders_from="$grown_reminders" -v reminders_to="$to_reminders" -f "$here/grow_pg.sql"
    else
        sed -e "s/@accounts@/$accounts/g" -e "s/@modules_from@/$grown_modules/g" \
            -e "s/@modules_to@/$to_modules/g" -e "s/@reminders_from@/$grown_reminders/g" \
            -e "s/@reminders_to@/$to_reminders/g" "$here/grow_my.sql" | my_sql >/dev/null
    fi
    grown_reminders=$to_reminders
    grown_modules=$to_modules
}

log_of() { if [ "$1" = pg ]; then echo "$PG_LOG"; else echo "$MY_LOG"; fi; }

# Runs the real shell as ws10001 with short timers; echoes its process id.
start_shell() {
    local kind=$1 marks=$2
    rm -f "$marks"
    QT_QPA_PLATFORM=offscreen ATRIUM_LOGIN_USER=ws10001 ATRIUM_LOGIN_PASSWORD=atrium \
        ATRIUM_MESSAGE_LOG="$work/capture-$kind/messages.log" \
        ATRIUM_INSTANCE_NAME="atrium-fleet-capture-$kind-$(echo "$work" | md5sum | cut -c1-8)" ATRIUM_READY_MARK="$marks" \
        ATRIUM_TIMER_INTERVAL_MS=$((capture_interval_ms)) \
        "$work/inst-$kind/atrium" >/dev/null 2>&1 &
    echo $!
}

wait_ready() {
    for _ in $(seq 1 600); do
        grep -q ready "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

capture_interval_ms=4000
# One start of a returning workstation (the account's start of yesterday already left its online
# row and the day's reminder stamp), and then three and a half timer periods: on a loaded machine
# the first ticks come late, and at least two whole periods must be in the log.
capture() {
    local kind=$1 out=$work/capture-$kind pid offset
    rm -rf "$out"
    mkdir -p "$out"
    pid=$(start_shell "$kind" "$out/marks")
    wait_ready "$out/marks" || { log "$kind: the shell did not get ready"; return 1; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    offset=$(stat -c %s "$(log_of "$kind")")
    mark "$kind" start
    pid=$(start_shell "$kind" "$out/marks")
    wait_ready "$out/marks" || { log "$kind: the shell did not get ready"; return 1; }
    mark "$kind" ready
    sleep $((capture_interval_ms * 7 / 2 / 1000)).5
    mark "$kind" end
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    python3 "$here/capture.py" "$kind" "$(log_of "$kind")" "$offset" ws10001 "$out" >&2
}

mark() { query "$1" "select 'fleet-mark-$2'" >/dev/null; }

# Starts the CPU sampler of a server; echoes its process id.
start_sampler() {
    local kind=$1 out=$2 pidfile
    if [ "$kind" = pg ]; then pidfile=$work/servers/pg/data/postmaster.pid; else pidfile=$work/servers/my/mysqld.pid; fi
    python3 "$here/cpu_sampler.py" "$pidfile" "$out" >/dev/null 2>&1 &
    echo $!
}

run_pgbench() {
    local mode=$1 n=$2 dir=$3
    local options=(-n -h "$PG_HOST" -p "$PG_PORT" -U "$PG_USER" -c "$n" -j 2 --log
        --log-prefix="$dir/pgbench_log")
    if [ "$mode" = storm ]; then
        options+=(-C -t 1 -R "$(python3 -c "print($n / $storm_window)")" -f "$work/capture-pg/start.sql")
    else
        # pgbench's clock runs while it connects its clients (scram-sha-256 each): time for that
        # on top; the steady part is taken from the per-tick log.
        options+=(-T "$((ticks_seconds + n / 10))" -R "$(python3 -c "print($n / $interval)")" -f "$work/capture-pg/tick.sql")
    fi
    timeout "$storm_timeout" pgbench "${options[@]}" "$PG_DATABASE" >"$dir/pgbench.out" 2>&1 ||
        log "pg $mode $n: pgbench ended with $? (see $dir/pgbench.out)"
}

run_sysbench() {
    local mode=$1 n=$2 dir=$3 t0
    t0=$(($(date +%s) + 3 + n / 200))
    mkdir -p "$dir/out"
    cp "$work/capture-my/"*.bin "$dir/"
    timeout "$storm_timeout" sysbench "$here/replay.lua" --threads="$n" --fleet-dir="$dir" \
        --fleet-mode="$mode" --fleet-t0="$t0" --fleet-window="$storm_window" \
        --fleet-interval="$interval" --fleet-duration="$ticks_seconds" --db-driver=mysql \
        --mysql-host="$MY_HOST" --mysql-port="$MY_PORT" --mysql-user="$MY_USER" \
        --mysql-password="$MY_PASSWORD" --mysql-db="$MY_DATABASE" --time=0 --events=0 run \
        >"$dir/sysbench.out" 2>&1 || log "my $mode $n: sysbench ended with $? (see $dir/sysbench.out)"
}

# Ends what a load tool stopped by the time limit left running on the server.
end_sessions() {
    if [ "$1" = pg ]; then
        pg_sql -c "select count(pg_terminate_backend(pid)) from pg_stat_activity where usename = current_user and pid <> pg_backend_pid()" >/dev/null
    else
        my_sql -N -e "select id from information_schema.processlist where user = '$MY_USER' and id <> connection_id()" |
            while read -r id; do my_sql -e "kill $id" >/dev/null 2>&1 || true; done
    fi
}

replay() {
    local kind=$1 mode=$2 n=$3 size_label=$4 dir sampler
    dir=$work/runs/$kind-$size_label-$n-$mode
    rm -rf "$dir"
    mkdir -p "$dir"
    log "$kind $size_label: $mode of $n workstations"
    sampler=$(start_sampler "$kind" "$dir/cpu")
    for _ in $(seq 1 100); do [ -s "$dir/cpu" ] && break; sleep 0.1; done
    if [ "$kind" = pg ]; then run_pgbench "$mode" "$n" "$dir"; else run_sysbench "$mode" "$n" "$dir"; fi
    sleep 1
    kill "$sampler" 2>/dev/null || true
    end_sessions "$kind"
    python3 "$here/summarize.py" "$mode" "$dir" "$dir/cpu" "$n" \
        "${label:+$label }$kind $size_label" "$results"
}

size_name() {
    local r=$1 m=$2
    if [ "$r" -ge 1000000 ]; then echo "$((r / 1000000))M-reminders-$m-modules"; else echo "$((r / 1000))k-reminders-$m-modules"; fi
}

IFS=, read -r -a kinds <<<"$servers"
for kind in "${kinds[@]}"; do
    grown_reminders=0
    grown_modules=0
    if [ "$kind" = pg ]; then restart_postgres ""; else restart_mariadb; fi
    make_installation "$kind"
    grow "$kind" "${data_sizes[0]}" "$modules"
    capture "$kind"
    if [ "$kind" = pg ]; then restart_postgres "-c log_statement=none"; else my_sql -e "set global general_log=0"; fi
    for r in "${data_sizes[@]}"; do
        m=$modules
        [ "$r" -gt 2000000 ] && m=$modules_large
        [ "$r" -gt "$grown_reminders" ] || [ "$m" -gt "$grown_modules" ] && grow "$kind" "$r" "$m"
        # A warm server: the tables read once before the measured runs.
        if [ "$kind" = pg ]; then
            pg_sql -c "create extension if not exists pg_prewarm" -c "select pg_prewarm(c.oid::regclass) from pg_class c join pg_namespace s on s.oid = c.relnamespace where s.nspname = 'public' and c.relkind in ('r', 'i')" >/dev/null
        else
            my_sql -e "select count(*) from list_tx; select count(*) from list_tx_js; select count(*) from system_soft" >/dev/null
        fi
        for n in "${fleet_sizes[@]}"; do
            replay "$kind" storm "$n" "$(size_name "$r" "$m")"
            replay "$kind" ticks "$n" "$(size_name "$r" "$m")"
        done
    done
done
log "results: $results"
python3 "$here/table.py" "$results"
