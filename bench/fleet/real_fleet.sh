#!/usr/bin/env bash
# The real fleet: many real shells, each a workstation of its own, on one PostgreSQL server.
#
#   bench/fleet/real_fleet.sh [--stage DIR] [--work DIR] [--shells 50] [--interval-ms 3000]
#                             [--minutes 5]
#
# Needs root (namespaces). Each shell runs offscreen in its own UTS and mount namespace with its
# own host name (ws1, ws2, ...), an /etc/hosts bound over the real one that gives that name its
# own loopback address (127.1.x.y), its own single-instance name, its own account (ws10001, ...)
# and its own copy of one demo installation whose database is on the private PostgreSQL server of
# scripts/test_servers.sh; both timers tick every --interval-ms (the shell's 5 minutes
# compressed). While they run for --minutes, every 30 s: each shell's resident memory and each
# account's heartbeat. At the end it reports (and fails when one is not so):
#   every shell still running, no message box shown (no false duplicate-login or locked message);
#   every heartbeat changed between every two samples, the last one within three intervals of the
#   server's clock; one online row per account, "Y", holding the shell's own address;
#   no ERROR in the server's log; each shell's memory from the first to the last sample.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
stage=$repo/build/stage
work=${ATRIUM_FLEET_DIR:-/tmp/atrium-fleet}/real
shells=50
interval_ms=3000
minutes=5
while [ $# -gt 0 ]; do
    case "$1" in
    --stage) stage=$2 ;;
    --work) work=$2 ;;
    --shells) shells=$2 ;;
    --interval-ms) interval_ms=$2 ;;
    --minutes) minutes=$2 ;;
    *)
        sed -n '2,18p' "$0" >&2
        exit 2
        ;;
    esac
    shift 2
done
[ "$(id -u)" -eq 0 ] || { echo "the real fleet needs root (namespaces)" >&2; exit 2; }
log() { echo "[$(date +%T)] $*" >&2; }

rm -rf "$work"
mkdir -p "$work/hosts" "$work/shells"
bash "$repo/scripts/test_servers.sh" start "$work/servers" >/dev/null
# shellcheck disable=SC1091
source "$work/servers/servers.env"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    bash "$repo/scripts/test_servers.sh" stop "$work/servers" >/dev/null
}
trap cleanup EXIT
export PGPASSWORD=$PG_PASSWORD
pg_sql() { psql -q -X -A -t -v ON_ERROR_STOP=1 -h "$PG_HOST" -p "$PG_PORT" -U "$PG_USER" "$PG_DATABASE" "$@"; }

"$stage/atrium-admin" demo "$work/inst" --force --kind 7 --server "$PG_HOST" --port "$PG_PORT" \
    --database "$PG_DATABASE" --user "$PG_USER" --password "$PG_PASSWORD" >/dev/null
pg_sql -v accounts="$shells" -v modules_from=0 -v modules_to=2000 -v reminders_from=0 \
    -v reminders_to=10000 -f "$here/grow_pg.sql"
log_offset=$(stat -c %s "$PG_LOG")

address_of() { echo "127.1.$(($1 / 250)).$(($1 % 250 + 1))"; }

# Each workstation has its own program folder, as on real machines (the login leaves the last
# account in lib/): the programs are hard links, every other file a copy of its own.
install_workstation() {
    cp -al "$work/inst" "$1"
    find "$1" -type f ! -name '*.so' ! -name atrium ! -name atrium-admin -print0 |
        while IFS= read -r -d '' f; do cp "$f" "$f.own" && mv "$f.own" "$f"; done
}

log "starting $shells shells"
for i in $(seq 1 "$shells"); do
    host=ws$i
    install_workstation "$work/inst-$host"
    address=$(address_of "$i")
    printf '127.0.0.1 localhost\n%s %s\n' "$address" "$host" >"$work/hosts/$host"
    env QT_QPA_PLATFORM=offscreen ATRIUM_LOGIN_USER="ws$((10000 + i))" ATRIUM_LOGIN_PASSWORD=atrium \
        ATRIUM_MESSAGE_LOG="$work/shells/$host.messages" ATRIUM_INSTANCE_NAME="atrium-fleet-$host" \
        ATRIUM_READY_MARK="$work/shells/$host.marks" ATRIUM_TIMER_INTERVAL_MS="$interval_ms" \
        unshare --uts --mount --propagation private -- /bin/sh -c \
        'hostname "$1" && mount --bind "$2" /etc/hosts && exec "$3"' sh "$host" \
        "$work/hosts/$host" "$work/inst-$host/atrium" >/dev/null 2>&1 &
    pids+=($!)
done
for _ in $(seq 1 1200); do
    ready=$(cat "$work"/shells/*.marks 2>/dev/null | grep -c ready || true)
    [ "$ready" -ge "$shells" ] && break
    sleep 0.5
done
log "$ready of $shells shells ready"

# Samples: resident memory (kB) of each shell and each account's heartbeat.
sample() {
    local n=$1 i
    for i in $(seq 1 "$shells"); do
        awk '/^VmRSS/ {print $2}' "/proc/${pids[$((i - 1))]}/status" 2>/dev/null || echo 0
    done >"$work/rss.$n"
    pg_sql -c "select \"登陆名\" || ' ' || \"上次获取时间\" from system_password where \"登陆名\" like 'ws1%' order by \"登陆名\"" >"$work/heartbeat.$n"
}
samples=$((minutes * 2))
for n in $(seq 0 "$samples"); do
    sample "$n"
    [ "$n" -lt "$samples" ] && sleep 30
done

# The checks below count what is wrong instead of stopping at it.
set +e
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
{
    echo "real fleet: $shells shells, timers every $interval_ms ms, $minutes minutes" \
        "($((minutes * 60000 / interval_ms)) timer periods, $((minutes * 60000 / interval_ms * 5)) minutes of the shell's time)"
    running=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
    echo "running at the end: $running of $shells; ready: $ready"
    [ "$running" -eq "$shells" ] || fail "shells ended"
    shown=$(cat /dev/null "$work"/shells/*.messages 2>/dev/null | wc -l)
    echo "message boxes shown: $shown"
    [ "$shown" -eq 0 ] || { fail "message boxes"; cat "$work"/shells/*.messages | head -5; }
    for n in $(seq 1 "$samples"); do
        same=$(comm -12 <(sort "$work/heartbeat.$((n - 1))") <(sort "$work/heartbeat.$n") | wc -l)
        [ "$same" -eq 0 ] || fail "$same heartbeats unchanged between samples $((n - 1)) and $n"
    done
    now=$(pg_sql -c "select extract(epoch from now())::bigint")
    stale=0
    while read -r account cipher; do
        beat=$("$stage/atrium-admin" decrypt "$cipher")
        age=$((now - $(date -d "$beat" +%s)))
        [ "$age" -le $((3 * interval_ms / 1000 + 2)) ] || { stale=$((stale + 1)); echo "  $account: heartbeat $beat, $age s old"; }
    done <"$work/heartbeat.$samples"
    echo "heartbeats older than three periods at the end: $stale"
    [ "$stale" -eq 0 ] || fail "stale heartbeats"
    wrong=0
    for i in $(seq 1 "$shells"); do
        rows=$(pg_sql -c "select \"是否在线\" || ' ' || \"备注\" from system_user_zt where \"帐号\"='ws$((10000 + i))'")
        [ "$(echo "$rows" | wc -l)" -eq 1 ] && [ "${rows%% *}" = Y ] &&
            [ "$("$stage/atrium-admin" decrypt "${rows#* }")" = "$(address_of "$i")" ] ||
            { wrong=$((wrong + 1)); echo "  ws$((10000 + i)): $rows"; }
    done
    echo "accounts whose online row is not one \"Y\" row with their own address: $wrong"
    [ "$wrong" -eq 0 ] || fail "online rows"
    errors=$(tail -c +"$((log_offset + 1))" "$PG_LOG" | grep -c "ERROR:" || true)
    echo "errors in the server's log: $errors"
    [ "$errors" -eq 0 ] || { fail "server errors"; tail -c +"$((log_offset + 1))" "$PG_LOG" | grep -m5 "ERROR:"; }
    paste "$work/rss.1" "$work/rss.$samples" | awk -v shells="$shells" '
        { growth = $2 - $1; sum += growth; if (growth > max) max = growth; first += $1 }
        END { printf "memory: %.0f MB per shell after the first sample; growth to the last: mean %.0f kB, largest %.0f kB\n",
              first / NR / 1024, sum / NR, max }'
    echo "failures: $failures"
} | tee "$work/report.txt"
grep -q "^failures: 0$" "$work/report.txt"
