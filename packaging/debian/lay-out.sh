#!/bin/sh
# Lays the built programs and the package's own files out in the two package trees.
# Usage: lay-out.sh STAGE SOURCE ATRIUM_ROOT DEV_ROOT
set -eu
stage=$1 source=$2 root=$3 dev=$4
packaging=$source/packaging
version=$(dpkg-parsechangelog -S Version | sed 's/-[^-]*$//')

# The program directory: the shell, atrium-admin, the product libraries, the SQLite extension
# and the sample plug-in (the launcher's test plug-in stays out).
install -d "$root/opt/atrium/plugins"
install -m 0755 "$stage/atrium" "$stage/atrium-admin" "$root/opt/atrium/"
for library in "$stage"/*.so; do
    install -m 0644 "$library" "$root/opt/atrium/"
done
install -m 0644 "$stage/plugins/recordbrowser.so" "$root/opt/atrium/plugins/"

# What the programs write beside themselves lives under /var/opt/atrium (made by postinst);
# the links keep the paths they use, and a rewrite stays on the file system of its file.
for name in lib Recent data help backup systeminfo.ini sysset.ini; do
    ln -s "/var/opt/atrium/$name" "$root/opt/atrium/$name"
done
install -d "$root/etc/opt/atrium"
install -m 0644 "$packaging/atrium.ini" "$root/etc/opt/atrium/atrium.ini"
ln -s /etc/opt/atrium/atrium.ini "$root/opt/atrium/atrium.ini"

install -d "$root/usr/bin"
ln -s /opt/atrium/atrium "$root/usr/bin/atrium"
ln -s /opt/atrium/atrium-admin "$root/usr/bin/atrium-admin"

# Desktop entry, AppStream metainfo, the icon at the usual sizes and as SVG, man pages.
install -D -m 0644 "$packaging/org.atrium.Atrium.desktop" \
    "$root/usr/share/applications/org.atrium.Atrium.desktop"
install -d "$root/usr/share/metainfo"
sed -e "s/@VERSION@/$version/" \
    -e "s/@DATE@/$(date -u -d "@$(dpkg-parsechangelog -S Timestamp)" +%Y-%m-%d)/" \
    "$packaging/org.atrium.Atrium.metainfo.xml" \
    >"$root/usr/share/metainfo/org.atrium.Atrium.metainfo.xml"
install -D -m 0644 "$packaging/icons/atrium.svg" \
    "$root/usr/share/icons/hicolor/scalable/apps/atrium.svg"
for size in 16 22 24 32 48 64 128 256; do
    install -d "$root/usr/share/icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w $size -h $size "$packaging/icons/atrium.svg" \
        -o "$root/usr/share/icons/hicolor/${size}x${size}/apps/atrium.png"
done
install -d "$root/usr/share/man/man1"
install -m 0644 "$packaging/man/atrium.1" "$packaging/man/atrium-admin.1" "$root/usr/share/man/man1/"

# atrium-dev: the SDK headers, the guide, the sample plug-in's sources, the CMake package
# configuration and the pkg-config file.
install -d "$dev/usr/include/atrium" "$dev/usr/share/doc/atrium-dev/examples/recordbrowser" \
    "$dev/usr/share/cmake/AtriumSdk" "$dev/usr/share/pkgconfig"
install -m 0644 "$source/sdk/atrium_sdk.h" "$source/sdk/atrium_sdk_qt.h" "$dev/usr/include/atrium/"
install -m 0644 "$source/sdk/README.md" "$dev/usr/share/doc/atrium-dev/guide.md"
install -m 0644 "$source"/plugins/recordbrowser/*.cpp "$source"/plugins/recordbrowser/*.h \
    "$source/plugins/recordbrowser/CMakeLists.txt" \
    "$dev/usr/share/doc/atrium-dev/examples/recordbrowser/"
install -m 0644 "$packaging/sdk/AtriumSdkConfig.cmake" "$dev/usr/share/cmake/AtriumSdk/"
sed "s/@VERSION@/$version/" "$packaging/sdk/AtriumSdkConfigVersion.cmake.in" \
    >"$dev/usr/share/cmake/AtriumSdk/AtriumSdkConfigVersion.cmake"
sed "s/@VERSION@/$version/" "$packaging/sdk/atrium-sdk.pc.in" \
    >"$dev/usr/share/pkgconfig/atrium-sdk.pc"
