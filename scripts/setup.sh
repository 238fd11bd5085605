#!/usr/bin/env bash
# Installs the Debian packages Atrium needs (skipping what is there), configures and builds.
# Usage: scripts/setup.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n fonts-noto-cjk libicu-dev
    libsodium-dev libsqlite3-dev sqlite3 libpq-dev
    unixodbc unixodbc-dev libsqliteodbc odbc-postgresql odbc-mariadb
    postgresql mariadb-server mariadb-client sysbench openssl
    libgtest-dev libgmock-dev
    xvfb xauth libxcb-damage0-dev xdotool at-spi2-core python3-pyatspi
    clang libclang-rt-14-dev
)
bash scripts/install_missing.sh "${packages[@]}"

# The embedded database is reached through the SQLite3 ODBC driver; its package registers it,
# but make sure in case the registration was lost.
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd odbcinst -i -d -f /usr/share/sqliteodbc/unixodbc.ini
fi

# Kind 0 connection strings name "MySQL ODBC 3.51 Driver", as MySQL installations register it;
# here the MariaDB connector answers to that name.
if ! odbcinst -q -d -n "MySQL ODBC 3.51 Driver" >/dev/null 2>&1; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    printf '[MySQL ODBC 3.51 Driver]\nDescription=MariaDB Connector/ODBC under the MySQL driver name\nDriver=libmaodbc.so\nThreading=0\n' |
        $sudo_cmd odbcinst -i -d -r
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir"
