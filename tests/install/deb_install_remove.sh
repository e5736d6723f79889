#!/usr/bin/env bash
# As root on a Debian machine: installs the package with apt, plays from the installed copy, removes
# the package and checks that nothing of it stays behind.
#   tests/install/deb_install_remove.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "deb_install_remove: needs root, skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/zentrova_*.deb)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
dpkg -L zentrova >"$work/files"
(cd / && HOME="$work/home" zentrova simulate --song lofidawn --mode normal --player perfect --passes 1 --json >"$work/sim.json")
grep -q '"score"' "$work/sim.json"
apt-get purge -y -qq zentrova >/dev/null
left=$(while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done <"$work/files")
[ -z "$left" ] || { echo "deb_install_remove: left behind: $left" >&2; exit 1; }
[ ! -e /usr/share/zentrova ] || { echo "deb_install_remove: /usr/share/zentrova left behind" >&2; exit 1; }
echo "deb_install_remove: installed, played and removed without leftovers"
