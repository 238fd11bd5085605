#!/usr/bin/env bash
# Builds the Debian packages atrium and atrium-dev into build/packages/.
# Usage: scripts/package.sh [BUILD_DIR]   (default: build)
#   ATRIUM_PACKAGE_REVISION  the Debian revision of the packages (default 1); a rebuilt package
#                            with a higher revision upgrades an installed one.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$(realpath -m "${1:-build}")

# What building and checking the packages takes beyond scripts/setup.sh's list.
tools=(debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream librsvg2-bin)
bash scripts/install_missing.sh "${tools[@]}"

# The programs, product libraries, SQLite extension and sample plug-in (not the tests).
if [ ! -f "$build_dir/build.ninja" ]; then
    bash scripts/setup.sh "$build_dir" >/dev/null
fi
cmake -S . -B "$build_dir" >/dev/null
mapfile -t targets < <(cmake --build "$build_dir" --target help |
    sed -n 's/^\(atrium_component_[a-z_]*\|atrium_plugin_recordbrowser\): .*/\1/p')
cmake --build "$build_dir" --target atrium atrium-admin atrium_sqlite_now "${targets[@]}"

version=$(sed -n 's/^project(Atrium VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-${ATRIUM_PACKAGE_REVISION:-1}
work=$build_dir/packaging
rm -rf "$work"
mkdir -p "$work"
cp -r packaging/debian "$work/debian"
cat >"$work/debian/changelog" <<CHANGES
atrium ($version) unstable; urgency=medium

  * Built from the project's sources by scripts/package.sh.

 -- Atrium Packaging <packaging@atrium.invalid>  $(date -R -u -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")
CHANGES

# The packages land beside the work folder; collect them.
rm -f "$build_dir"/atrium*_"$version"_*.deb
(cd "$work" && ATRIUM_STAGE=$build_dir/stage ATRIUM_SOURCE=$source_dir \
    dpkg-buildpackage --build=binary --no-sign --no-check-builddeps --no-pre-clean >/dev/null)
mkdir -p "$build_dir/packages"
rm -f "$build_dir/packages"/atrium*_"$version"_*.deb
mv "$build_dir"/atrium*_"$version"_*.deb "$build_dir/packages/"
rm -f "$build_dir"/atrium_"$version"_*.{buildinfo,changes}

desktop-file-validate "$work/debian/atrium/usr/share/applications/org.atrium.Atrium.desktop"
appstreamcli validate --no-net "$work/debian/atrium/usr/share/metainfo/org.atrium.Atrium.metainfo.xml"
ls "$build_dir/packages"/atrium*_"$version"_*.deb
