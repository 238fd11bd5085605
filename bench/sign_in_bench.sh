#!/usr/bin/env bash
# What a person's own sign-in costs beside the shared account, measured from outside on private
# PostgreSQL and MariaDB servers: the same demo on two databases of each server, one converted by
# `atrium-admin secure`; the real shell started to its painted window as manager in each mode,
# paired run by run (farm-bench --vs; person is A, shared is B), and the bare driver's connect
# in each mode. Not part of the tests.
# Usage: bench/sign_in_bench.sh [BUILD_DIR] [RUNS]   (default: build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
stage=$(cd "$build/stage" && pwd)
work=$(mktemp -d /tmp/atrium-sign-in-bench.XXXXXX)
trap 'bash scripts/test_servers.sh stop "$work/servers" >/dev/null 2>&1; rm -rf "$work"' EXIT
bash scripts/test_servers.sh start "$work/servers" >/dev/null
# shellcheck disable=SC1091
. "$work/servers/servers.env"
export PGPASSWORD=$PG_PASSWORD
for db in atrium_shared atrium_person; do
    psql -h "$PG_HOST" -p "$PG_PORT" -U "$PG_USER" -d "$PG_DATABASE" -qc "create database $db"
    mariadb --no-defaults -h "$MY_HOST" -P "$MY_PORT" -u "$MY_USER" -p"$MY_PASSWORD" \
        -e "create database $db character set utf8mb4"
done

for kind in pg my; do
    if [ $kind = pg ]; then
        where=(--kind 7 --server "$PG_HOST" --port "$PG_PORT")
        owner=(--user "$PG_USER" --password "$PG_PASSWORD")
    else
        where=(--kind 0 --server "$MY_HOST" --port "$MY_PORT")
        owner=(--user "$MY_USER" --password "$MY_PASSWORD")
    fi
    for db in atrium_shared atrium_person; do
        "$stage/atrium-admin" demo "$work/$kind-$db" "${where[@]}" --database $db "${owner[@]}" >/dev/null
    done
    "$stage/atrium-admin" secure "$work/$kind-atrium_person" --passwords-out "$work/$kind-passwords" \
        "${owner[@]}" >/dev/null 2>&1
    password=$(sed -n 's/^manager\t//p' "$work/$kind-passwords")
    common="QT_QPA_PLATFORM=offscreen ATRIUM_LOGIN_USER=manager"
    echo "== $kind: the shell to its painted window (A person, B shared)"
    farm-bench -n "$runs" --timeout 600 \
        --vs "env $common ATRIUM_INSTANCE_NAME=bench-shared-$kind ATRIUM_SCREENSHOT=$work/shared.png ATRIUM_LOGIN_PASSWORD=atrium $work/$kind-atrium_shared/atrium" \
        -- env $common ATRIUM_INSTANCE_NAME=bench-person-$kind ATRIUM_SCREENSHOT="$work/person.png" \
        ATRIUM_LOGIN_PASSWORD="$password" "$work/$kind-atrium_person/atrium" |
        grep -E "wall|cpu s|exit"
done
