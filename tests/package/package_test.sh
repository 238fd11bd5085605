#!/usr/bin/env bash
# The Debian packages on this machine: built and checked with lintian, installed with dpkg -i,
# the programs built with the hardening flags, a company installation made, the installed shell
# started headless by a member of the group (it reaches ready) and refused to a user outside it,
# an upgrade to a rebuilt package keeping what the installation changed, a reinstall repairing
# the links a member planted in the group's folders without following them, a plug-in built out
# of tree against atrium-dev, purge leaving nothing of the package behind, and the MariaDB
# connector registered as "MySQL ODBC 3.51 Driver" while the package and the connector are there.
#
# The driver registrations go to a copy of the machine's odbcinst.ini (unixODBC reads the one
# in $ODBCSYSINI, which dpkg hands to the maintainer scripts), so the machine's own stay as they
# are for whatever else runs on it.
#
# Installs and purges the packages and adds two users for its run: run it as root on a test
# machine (scripts/test.sh runs it when ATRIUM_PACKAGE_TEST=1).
# Usage: tests/package/package_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=$(realpath -m "${1:-build}")
packages=$build_dir/packages
member=atrium-pkg-member
outsider=atrium-pkg-outsider
work=$(mktemp -d /tmp/atrium-package-test.XXXXXX)
chmod 0755 "$work"
failures=0
started=$(date +%s)

if [ "$(id -u)" -ne 0 ]; then
    echo "package test: needs root (it installs and purges the packages)" >&2
    exit 1
fi

pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: one assertion.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
phase() { echo "== $* ($(($(date +%s) - started)) s)"; }
not() { ! "$@"; }
quiet() { "$@" >/dev/null 2>&1; }
can_read() { runuser -u "$1" -- cat "$2" >/dev/null 2>&1; }
mode_of() { stat -c '%a %U:%G' "$1"; }

cleanup() {
    for user in "$member" "$outsider"; do
        id "$user" >/dev/null 2>&1 && userdel -r "$user" >/dev/null 2>&1 || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The package's registrations in a copy of the machine's drivers, without the MySQL name.
mysql_name="MySQL ODBC 3.51 Driver"
connector=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/odbc/libmaodbc.so
export ODBCSYSINI=$work/odbc
mkdir -p "$ODBCSYSINI"
cp "$(env -u ODBCSYSINI odbcinst -j | sed -n 's/^DRIVERS\.*: //p')" "$ODBCSYSINI/odbcinst.ini"
while quiet odbcinst -q -d -n "$mysql_name"; do quiet odbcinst -u -d -n "$mysql_name"; done
# The uses odbcinst counts of the MySQL name's registration, "none" without one.
mysql_uses() {
    odbcinst -q -d -n "$mysql_name" 2>/dev/null | sed -n 's/^UsageCount=//p' | grep . || echo none
}

# The company the test installs on: a new company database made by "atrium-admin init", whose
# built-in administrator manager gets the password "atrium" from standard input.
make_company() {
    echo atrium | /opt/atrium/atrium-admin init /opt/atrium --company "包装测试公司" \
        >"$work/company.log" 2>&1
}

# run_shell USER NAME: the installed shell started from its link in PATH, as a menu would, as
# USER, offscreen, logged in as manager; its files go to $work/NAME.
run_shell() {
    local user=$1 name=$2
    local out=$work/$name rc=0
    mkdir -p "$out"
    chown "$user" "$out"
    runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$out" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen ATRIUM_LOGIN_USER=manager ATRIUM_LOGIN_PASSWORD=atrium \
        ATRIUM_READY_MARK="$out/marks" ATRIUM_SCREENSHOT="$out/window.png" \
        ATRIUM_MESSAGE_LOG="$out/messages" \
        ATRIUM_INSTANCE_NAME="atrium-package-test-$name" \
        timeout 120 atrium >"$out/stdout" 2>"$out/stderr" </dev/null || rc=$?
    echo $rc >"$out/exit"
}
reached_ready() { grep -q '^ready ' "$work/$1/marks" 2>/dev/null && [ -s "$work/$1/window.png" ]; }

if dpkg-query -W -f='${Status}' atrium 2>/dev/null | grep -q installed; then
    echo "package test: removing the atrium package installed before"
    dpkg --purge atrium-dev atrium >/dev/null
fi

phase "build"
ATRIUM_PACKAGE_REVISION=1 bash scripts/package.sh "$build_dir" >"$work/build-1.log" 2>&1 ||
    { cat "$work/build-1.log"; exit 1; }
first=$(ls "$packages"/atrium_*-1_*.deb)
dev_first=$(ls "$packages"/atrium-dev_*-1_all.deb)
pass "built $(basename "$first") $(basename "$dev_first")"

phase "lintian"
lintian --fail-on error,warning "$first" "$dev_first" >"$work/lintian" 2>"$work/lintian.err" &&
    lintian_ok=yes || lintian_ok=no
cat "$work/lintian"
check "lintian finds no error or warning" \
    test "$lintian_ok" = yes -a ! -s "$work/lintian"
lintian --display-info "$first" >"$work/lintian-info" 2>&1 || true
check "nor a note of missing hardening" not grep hardening- "$work/lintian-info"

phase "hardening"
bash scripts/install_missing.sh devscripts >/dev/null # hardening-check
dpkg-deb -x "$first" "$work/unpacked"
for program in atrium atrium-admin; do
    # Control-flow protection needs every object linked in to carry it, Debian 12's C start
    # files do not; Debian 12's hardening flags do not include it.
    hardening-check --nocfprotection "$work/unpacked/opt/atrium/$program" \
        >"$work/hardening-$program" 2>&1 &&
        hardened=yes || hardened=no
    [ "$hardened" = yes ] || cat "$work/hardening-$program"
    check "$program: PIE, stack protector, fortified calls, relro, bind-now" test "$hardened" = yes
done
# The libraries: relro and bind-now on each (the other checks find nothing to judge in some).
for library in "$work"/unpacked/opt/atrium/*.so "$work"/unpacked/opt/atrium/plugins/*.so; do
    dynamic=$(readelf -d "$library") segments=$(readelf -l "$library")
    grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" && grep -q GNU_RELRO <<<"$segments" &&
        bound=yes || bound=no
    check "$(basename "$library"): relro, bind-now" test "$bound" = yes
done

phase "install"
check "dpkg -i installs atrium" dpkg -i "$first"
if [ -f "$connector" ]; then
    check "the MariaDB connector is registered as \"$mysql_name\", one use of the package's" \
        test "$(mysql_uses)" = 1
    check "under its library" grep -qx 'Driver=libmaodbc.so' <(odbcinst -q -d -n "$mysql_name")
else
    echo "the MariaDB connector is not installed: its registration is not checked"
fi
check "the group atrium exists" quiet getent group atrium
check "the data folder is root:atrium, setgid, closed to others" \
    test "$(mode_of /var/opt/atrium)" = "2770 root:atrium"
check "the record folder likewise" test "$(mode_of /var/opt/atrium/lib)" = "2770 root:atrium"
check "the settings are readable by the group only" \
    test "$(mode_of /etc/opt/atrium/atrium.ini)" = "640 root:atrium"
check "atrium.ini is a conffile" grep -qx ' */etc/opt/atrium/atrium.ini [0-9a-f]*' \
    <(dpkg-query -W -f='${Conffiles}\n' atrium)
check "the desktop entry starts the shell" \
    grep -qx 'Exec=/opt/atrium/atrium' /usr/share/applications/org.atrium.Atrium.desktop
for size in 16x16 48x48 256x256 scalable; do
    check "icon $size" test -s "/usr/share/icons/hicolor/$size/apps/atrium.$([ $size = scalable ] && echo svg || echo png)"
done

phase "company installation"
check "the company installation is made in /opt/atrium" make_company
check "its connection settings lie under /var/opt/atrium, for the group only" \
    test "$(mode_of /var/opt/atrium/lib/Connect.dat)" = "660 root:atrium"
check "its database is writable by the group" \
    test "$(mode_of /var/opt/atrium/data/company.db)" = "660 root:atrium"
check "nothing was written into the program folder" \
    test -z "$(find /opt/atrium -newer "$first" ! -type l ! -type d)"

phase "shell as a member of the group"
useradd --create-home --groups atrium "$member"
useradd --create-home "$outsider"
run_shell "$member" member
check "the member's shell ends normally" test "$(cat "$work/member/exit")" = 0
check "the member's shell reaches ready" reached_ready member
check "the member's shell shows no message" test ! -s "$work/member/messages"
# The write check follows the settings files' links into /var/opt/atrium; the program folder
# itself is not the members' to write.
check "doctor finds nothing wrong for a member" \
    runuser -u "$member" -- env -i PATH=/usr/bin:/bin atrium-admin doctor /opt/atrium
check "the preferences it wrote went through the link" \
    test -L /opt/atrium/sysset.ini -a -f /var/opt/atrium/sysset.ini
check "and belong to the group" test "$(stat -c %G /var/opt/atrium/sysset.ini)" = atrium
[ "$failures" -eq 0 ] || { cat "$work/member/stderr" "$work/member/messages" 2>/dev/null || true; }

phase "shell as a user outside the group"
run_shell "$outsider" outsider
check "the outsider's shell does not reach ready" test ! -e "$work/outsider/window.png"
check "the outsider is told at the connection settings, naming the group" \
    grep -q 'Connect.dat.*用户组 atrium' "$work/outsider/messages"
check "and on standard error" grep -q '用户组 atrium' "$work/outsider/stderr"
check "the outsider cannot read the connection settings" \
    not can_read "$outsider" /opt/atrium/lib/Connect.dat
check "nor the installation settings" not can_read "$outsider" /opt/atrium/atrium.ini
check "a member can read the connection settings" can_read "$member" /opt/atrium/lib/Connect.dat
check "and the installation settings" can_read "$member" /opt/atrium/atrium.ini
cat "$work/outsider/messages" 2>/dev/null || true

phase "upgrade"
# Changes an administrator and the users make: a module added to a user's module file, an
# error logged, a setting changed.
# A new company has no module file yet: manager's is the one a demo installation holds, as
# the module selection window would have saved it.
/opt/atrium/atrium-admin demo "$work/demo" >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; exit 1; }
install -m 0660 -g atrium "$work/demo/Recent/my_soft_manager.dat" /var/opt/atrium/Recent/
sqlite3 /var/opt/atrium/Recent/my_soft_manager.dat \
    "insert into records values('升级前加入的模块', 'KEEP-1')"
sqlite3 /var/opt/atrium/lib/errorlog.dat \
    "insert into records values('manager', '2026-01-02 03:04:05', '升级前的记录')"
sed -i 's/^; AdminAccount=manager$/AdminAccount=manager/' /etc/opt/atrium/atrium.ini
(cd /var/opt/atrium && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/before"
sha256sum /etc/opt/atrium/atrium.ini >>"$work/before"
ATRIUM_PACKAGE_REVISION=2 bash scripts/package.sh "$build_dir" >"$work/build-2.log" 2>&1 ||
    { cat "$work/build-2.log"; exit 1; }
second=$(ls "$packages"/atrium_*-2_*.deb)
check "dpkg -i upgrades to the rebuilt package" \
    env DEBIAN_FRONTEND=noninteractive dpkg -i --force-confold "$second"
check "the rebuilt version is installed" \
    test "$(dpkg-query -W -f='${Version}' atrium)" = "$(dpkg-deb -f "$second" Version)"
(cd /var/opt/atrium && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/after"
sha256sum /etc/opt/atrium/atrium.ini >>"$work/after"
check "every record, module file, error log, setting and database is kept" \
    diff "$work/before" "$work/after"
check "the changed module file is kept" \
    test "$(sqlite3 /var/opt/atrium/Recent/my_soft_manager.dat \
        "select count(*) from records where 模块身份证 = 'KEEP-1'")" = 1
check "the error log is kept" \
    test "$(sqlite3 /var/opt/atrium/lib/errorlog.dat \
        "select count(*) from records where 信息 = '升级前的记录'")" = 1
check "the changed settings keep their permissions" \
    test "$(mode_of /etc/opt/atrium/atrium.ini)" = "640 root:atrium"
run_shell "$member" upgraded
check "the member's shell reaches ready after the upgrade" reached_ready upgraded
[ ! -f "$connector" ] || check "the upgrade added no use of \"$mysql_name\"" test "$(mysql_uses)" = 1

phase "links a member planted in the group's folders"
# In place of the package's folders: a dangling link, a link to a file only root may read, a
# link to a folder only root may enter.
printf 'root only\n' >"$work/root-only"
chmod 0600 "$work/root-only"
mkdir -m 0700 "$work/root-folder"
as_member() { runuser -u "$member" -- "$@"; }
as_member mv /var/opt/atrium/help /var/opt/atrium/help.mine
as_member ln -s /var/opt/atrium/gone /var/opt/atrium/help
as_member rmdir /var/opt/atrium/backup
as_member ln -s "$work/root-only" /var/opt/atrium/backup
as_member mv /var/opt/atrium/Recent /var/opt/atrium/Recent.mine
as_member ln -s "$work/root-folder" /var/opt/atrium/Recent
stat -c '%a %U:%G %s %Y' "$work/root-only" "$work/root-folder" >"$work/targets-before"
if dpkg -i "$second" >"$work/reinstall.log" 2>&1; then reinstalled=yes; else reinstalled=no; fi
cat "$work/reinstall.log"
check "a reinstall of the same package succeeds" test "$reinstalled" = yes
check "and leaves it configured" \
    test "$(dpkg-query -W -f='${Status}' atrium)" = "install ok installed"
for name in help backup Recent; do
    check "$name is the package's folder again" \
        test ! -L "/var/opt/atrium/$name" -a "$(mode_of "/var/opt/atrium/$name")" = "2770 root:atrium"
    aside=$(find /var/opt/atrium -maxdepth 1 -name "$name.moved-aside-*" -type l)
    check "the member's link $name is moved aside" test -n "$aside"
    check "and logged" grep -q "/var/opt/atrium/$name was a symbolic link .*$member.* moved aside to $aside" \
        "$work/reinstall.log"
done
stat -c '%a %U:%G %s %Y' "$work/root-only" "$work/root-folder" >"$work/targets-after"
check "what the links point to is untouched" diff "$work/targets-before" "$work/targets-after"
check "and the folder the member moved away keeps its module files" \
    test -f /var/opt/atrium/Recent.mine/my_soft_manager.dat
as_member mv /var/opt/atrium/Recent /var/opt/atrium/Recent.empty
as_member mv /var/opt/atrium/Recent.mine /var/opt/atrium/Recent
[ ! -f "$connector" ] || check "the reinstall added no use of \"$mysql_name\"" test "$(mysql_uses)" = 1

phase "plug-in against atrium-dev"
check "dpkg -i installs atrium-dev" dpkg -i "$(ls "$packages"/atrium-dev_*-2_all.deb)"
check "pkg-config finds the SDK" test "$(pkg-config --cflags atrium-sdk | xargs)" = "-I/usr/include/atrium"
cp -r /usr/share/doc/atrium-dev/examples/recordbrowser "$work/plugin"
if cmake -S "$work/plugin" -B "$work/plugin/build" -G Ninja >"$work/plugin.log" 2>&1 &&
    cmake --build "$work/plugin/build" >>"$work/plugin.log" 2>&1; then
    pass "the sample plug-in builds out of tree with find_package(AtriumSdk)"
else
    cat "$work/plugin.log"
    fail "the sample plug-in builds out of tree with find_package(AtriumSdk)"
fi
check "and exports its entry" \
    grep -q '打开' <(nm -D --defined-only "$work/plugin/build/recordbrowser.so" 2>/dev/null)

phase "remove and purge"
# Links a member left for purge: to a folder only root may enter, and to a file only root may
# read.
printf 'keep\n' >"$work/root-folder/keep"
as_member ln -s "$work/root-folder" /var/opt/atrium/data/planted-folder
as_member ln -s "$work/root-only" /var/opt/atrium/lib/planted-file
stat -c '%a %U:%G %s' "$work/root-folder" "$work/root-folder/keep" "$work/root-only" \
    >"$work/purge-targets-before"
dpkg -L atrium >"$work/files"
check "dpkg -r removes the packages" dpkg -r atrium-dev atrium
check "removing keeps the records" test -f /var/opt/atrium/lib/Connect.dat
check "removing keeps the settings" test -f /etc/opt/atrium/atrium.ini
check "dpkg --purge purges atrium" dpkg --purge atrium
left=$(while read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then echo "$path"; fi
done <"$work/files")
check "no file of the package is left${left:+: $left}" test -z "$left"
for folder in /opt/atrium /var/opt/atrium /etc/opt/atrium; do
    check "no $folder" test ! -e "$folder"
done
check "no permission override is left" not quiet dpkg-statoverride --list /etc/opt/atrium/atrium.ini
stat -c '%a %U:%G %s' "$work/root-folder" "$work/root-folder/keep" "$work/root-only" \
    >"$work/purge-targets-after"
check "purge removed the member's links, not what they point to" \
    diff "$work/purge-targets-before" "$work/purge-targets-after"
[ ! -f "$connector" ] || check "purge took back the package's registration of \"$mysql_name\"" \
    test "$(mysql_uses)" = none
userdel -r "$member" >/dev/null 2>&1 || true
check "the group is removed" not quiet getent group atrium

if [ -f "$connector" ]; then
    phase "the MariaDB connector installed after the package"
    # Installed while the connector's folder is hidden from it, the package registers nothing;
    # the connector's package reinstalled afterwards triggers the registration, and the
    # connector gone takes it back, while one an administrator made stays, also at purge.
    connector_deb=$(ls /var/cache/apt/archives/odbc-mariadb_"$(dpkg-query -W -f='${Version}' odbc-mariadb | sed 's/:/%3a/')"_*.deb 2>/dev/null | head -1)
    if [ -z "$connector_deb" ]; then
        (cd "$work" && apt-get download odbc-mariadb >/dev/null 2>&1) || true
        connector_deb=$(ls "$work"/odbc-mariadb_*.deb 2>/dev/null | head -1)
    fi
    without_connector() {
        unshare --mount sh -c 'mount -t tmpfs none "$(dirname "$0")" && "$@"' "$connector" "$@"
    }
    check "installed without the connector" quiet without_connector dpkg -i "$first"
    check "no registration" test "$(mysql_uses)" = none
    check "the connector's package reinstalled" quiet dpkg -i "$connector_deb"
    check "registers it" test "$(mysql_uses)" = 1
    printf '[%s]\nDriver=libmaodbc.so\n' "$mysql_name" | quiet odbcinst -i -d -r
    check "an administrator's registration adds a use" test "$(mysql_uses)" = 2
    quiet without_connector sh -c "dpkg-trigger --no-await '$connector' && dpkg --triggers-only atrium"
    check "the connector gone takes back the package's use" test "$(mysql_uses)" = 1
    # Purged holding no use, the package leaves the administrator's registration alone.
    check "dpkg --purge purges atrium" quiet dpkg --purge atrium
    check "the administrator's registration stays" test "$(mysql_uses)" = 1
fi

phase "done: $failures failures"
[ "$failures" -eq 0 ]
