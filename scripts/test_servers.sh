#!/usr/bin/env bash
# Private database servers for the tests: a PostgreSQL and a MariaDB server, each with its own
# data directory under DIR, listening on loopback only on a free port, with its own user and
# password, and every statement logged. Both run as an unprivileged user. Both also speak TLS
# with a server certificate for 127.0.0.1 and localhost made by a small certificate authority of
# their own (DIR/tls; TLS_CA in servers.env names its certificate); plain connections are still
# accepted.
#
#   scripts/test_servers.sh start DIR   start both, wait until they accept connections and write
#                                       DIR/servers.env (PG_* and MY_* variables)
#   scripts/test_servers.sh stop DIR    stop both (also after a failed start)
#   scripts/test_servers.sh down DIR pg|my   stop one server, keeping its data and port
#   scripts/test_servers.sh up DIR pg|my     start it again as it was (after down)
#
# ATRIUM_PG_OPTIONS and ATRIUM_MY_OPTIONS add server options on start and up (e.g. "-c ssl=off"
# and "--skip-ssl": a server without TLS).
#
# Logs: DIR/pg/server.log (statements as the server received them), DIR/my/server.log and
# DIR/my/general.log.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop DIR" >&2
    exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
run_user=atrium-db
db_user=atrium
db_password=atrium-test-pw
db_name=atrium_demo

# Runs a command as the unprivileged server user (as ourselves when we are not root).
as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$run_user" -- "$@"
    else
        "$@"
    fi
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits up to 30 s for a command to succeed.
wait_for() {
    for _ in $(seq 1 150); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.2
    done
    return 1
}

# The test certificate authority and the servers' certificate, signed by it, for 127.0.0.1 and
# localhost (both in subjectAltName): DIR/tls/ca.pem (readable by everyone, as a workstation's
# CA file is), server.pem and server.key (the server user's alone: PostgreSQL refuses a key
# others may read). The authority's key is removed once it has signed.
make_certificates() {
    local tls=$dir/tls
    rm -rf "$tls"
    mkdir -p "$tls"
    local key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -noenc)
    openssl req -x509 "${key[@]}" -days 3650 -subj "/CN=Atrium test CA" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
    openssl req "${key[@]}" -subj "/CN=localhost" -keyout "$tls/server.key" \
        -out "$tls/server.csr" 2>/dev/null
    printf '%s\n' "subjectAltName=IP:127.0.0.1,DNS:localhost" "basicConstraints=CA:FALSE" \
        "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" \
        >"$tls/server.ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
        -CAcreateserial -days 3650 -extfile "$tls/server.ext" -out "$tls/server.pem" 2>/dev/null
    rm -f "$tls/ca.key" "$tls/ca.srl" "$tls/server.csr" "$tls/server.ext"
    chmod 755 "$tls"
    chmod 644 "$tls/ca.pem" "$tls/server.pem"
    chmod 600 "$tls/server.key"
    [ "$(id -u)" -eq 0 ] && chown "$run_user" "$tls/server.key" "$tls/server.pem"
    echo "TLS_CA=$tls/ca.pem" >>"$dir/servers.env"
}

# Starts the PostgreSQL server of $dir/pg on an existing data directory; ATRIUM_PG_OPTIONS may
# add server options (benchmarks: more connections, no statement log).
run_postgres() {
    local root=$dir/pg port=$1
    as_server_user "$pg_bin/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $root -c log_statement=all -c fsync=off -c shared_preload_libraries=pg_stat_statements ${ATRIUM_PG_OPTIONS:-}" \
        start >/dev/null
    wait_for as_server_user "$pg_bin/pg_isready" -h 127.0.0.1 -p "$port"
}

start_postgres() {
    local root=$dir/pg port
    port=$(free_port)
    rm -rf "$root"
    mkdir -p "$root"
    printf '%s\n' "$db_password" >"$root/pwfile"
    [ "$(id -u)" -eq 0 ] && chown -R "$run_user" "$root"
    as_server_user "$pg_bin/initdb" -D "$root/data" -U "$db_user" --pwfile="$root/pwfile" \
        -E UTF8 --locale=C --auth-local=trust --auth-host=scram-sha-256 >"$root/initdb.log"
    # TLS on; "host" lines of pg_hba.conf take connections with and without it.
    printf '%s\n' "ssl = on" "ssl_cert_file = '$dir/tls/server.pem'" \
        "ssl_key_file = '$dir/tls/server.key'" >>"$root/data/postgresql.conf"
    rm -f "$root/pwfile"
    run_postgres "$port"
    as_server_user "$pg_bin/createdb" -h "$root" -p "$port" -U "$db_user" -E UTF8 "$db_name"
    cat >>"$dir/servers.env" <<EOF
PG_HOST=127.0.0.1
PG_PORT=$port
PG_USER=$db_user
PG_PASSWORD=$db_password
PG_DATABASE=$db_name
PG_LOG=$root/server.log
PG_SOCKET_DIR=$root
EOF
}

# Starts the MariaDB server of $dir/my on an existing data directory.
run_mariadb() {
    local root=$dir/my port=$1
    # Temporary tables in a folder of its own: nothing else cleaning /tmp removes them.
    mkdir -p "$root/tmp"
    [ "$(id -u)" -eq 0 ] && chown "$run_user" "$root/tmp"
    local options=(--no-defaults --datadir="$root/data" --socket="$root/mysqld.sock"
        --pid-file="$root/mysqld.pid" --port="$port" --bind-address=127.0.0.1
        --general-log=1 --general-log-file="$root/general.log" --log-error="$root/server.log"
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci
        --innodb-flush-log-at-trx-commit=0 --skip-name-resolve --tmpdir="$root/tmp"
        --ssl-cert="$dir/tls/server.pem" --ssl-key="$dir/tls/server.key" --ssl-ca="$dir/tls/ca.pem")
    [ "$(id -u)" -eq 0 ] && options+=(--user="$run_user")
    # ATRIUM_MY_OPTIONS may add server options (benchmarks: more connections and open files).
    # shellcheck disable=SC2206
    options+=(${ATRIUM_MY_OPTIONS:-})
    # A connection takes an open file: the soft limit raised to the hard one (runuser leaves 1024).
    # shellcheck disable=SC2016
    (as_server_user sh -c 'ulimit -Sn "$(ulimit -Hn)" 2>/dev/null; exec "$@"' sh mariadbd "${options[@]}" >/dev/null 2>&1 &)
    wait_for mariadb-admin --no-defaults --socket="$root/mysqld.sock" -uroot ping
}

start_mariadb() {
    local root=$dir/my port
    port=$(free_port)
    rm -rf "$root"
    mkdir -p "$root"
    [ "$(id -u)" -eq 0 ] && chown -R "$run_user" "$root"
    as_server_user mariadb-install-db --no-defaults --datadir="$root/data" \
        --auth-root-authentication-method=normal --skip-test-db >"$root/install.log" 2>&1
    run_mariadb "$port"
    mariadb --no-defaults --socket="$root/mysqld.sock" -uroot <<EOF
CREATE DATABASE \`$db_name\` CHARACTER SET utf8mb4;
CREATE USER '$db_user'@'127.0.0.1' IDENTIFIED BY '$db_password';
CREATE USER '$db_user'@'localhost' IDENTIFIED BY '$db_password';
GRANT ALL ON *.* TO '$db_user'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL ON *.* TO '$db_user'@'localhost' WITH GRANT OPTION;
EOF
    cat >>"$dir/servers.env" <<EOF
MY_HOST=127.0.0.1
MY_PORT=$port
MY_USER=$db_user
MY_PASSWORD=$db_password
MY_DATABASE=$db_name
MY_LOG=$root/general.log
MY_SOCKET=$root/mysqld.sock
EOF
}

stop_postgres() {
    if [ -f "$dir/pg/data/postmaster.pid" ]; then
        as_server_user "$pg_bin/pg_ctl" -D "$dir/pg/data" -m fast -w -t 30 stop >/dev/null 2>&1 || true
    fi
}

stop_mariadb() {
    if [ -f "$dir/my/mysqld.pid" ]; then
        local pid
        pid=$(cat "$dir/my/mysqld.pid" 2>/dev/null || true)
        mariadb-admin --no-defaults --socket="$dir/my/mysqld.sock" -uroot shutdown >/dev/null 2>&1 ||
            { [ -n "$pid" ] && kill "$pid" 2>/dev/null; } || true
        for _ in $(seq 1 100); do
            [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
    fi
}

stop_all() {
    stop_postgres
    stop_mariadb
}

# The port a started server was given (from servers.env).
port_of() {
    sed -n "s/^$1_PORT=//p" "$dir/servers.env"
}

case "$action" in
start)
    if [ "$(id -u)" -eq 0 ] && ! id "$run_user" >/dev/null 2>&1; then
        useradd --system --no-create-home --shell /usr/sbin/nologin "$run_user"
    fi
    # The server user must reach DIR through every folder above it.
    if [ "$(id -u)" -eq 0 ]; then
        p=$dir
        while [ "$p" != "/" ]; do
            chmod o+x "$p" 2>/dev/null || true
            p=$(dirname "$p")
        done
    fi
    stop_all
    rm -f "$dir/servers.env"
    make_certificates
    start_postgres
    start_mariadb
    echo "servers started: $dir/servers.env"
    ;;
stop)
    stop_all
    echo "servers stopped"
    ;;
down | up)
    case "${3:-}" in
    pg) if [ "$action" = down ]; then stop_postgres; else run_postgres "$(port_of PG)"; fi ;;
    my) if [ "$action" = down ]; then stop_mariadb; else run_mariadb "$(port_of MY)"; fi ;;
    *)
        echo "usage: $0 down|up DIR pg|my" >&2
        exit 2
        ;;
    esac
    echo "server $3 $action"
    ;;
*)
    echo "usage: $0 start|stop|down|up DIR [pg|my]" >&2
    exit 2
    ;;
esac
