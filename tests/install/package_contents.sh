#!/usr/bin/env bash
# Builds the Debian package and checks its control fields and file list.
#   tests/install/package_contents.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_contents: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || { echo "package_contents: dpkg-deb not found, skipped"; exit 77; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/zentrova_*.deb)
dpkg-deb -f "$deb" Package | grep -qx zentrova || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libbox2d libsqlite3 libsndfile1 libcurl; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/zentrova /usr/share/applications/zentrova.desktop /usr/share/metainfo/zentrova.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/zentrova.png /usr/share/man/man6/zentrova.6 \
         /usr/share/doc/zentrova/copyright /usr/share/zentrova/content/Songs/lofidawn.ogg \
         /usr/share/zentrova/content/Beats/lofidawn.txt /usr/share/zentrova/resources/Configs/ConfigSongs.txt; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
outside=$(grep -v -e '^/usr/' -e '^/$' "$work/files" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
if grep -q '/\.stamps' "$work/files"; then fail "tool stamps in the package"; fi
echo "package_contents: $(basename "$deb"), $(wc -l <"$work/files") entries, Depends: $depends"
