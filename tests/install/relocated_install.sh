#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays a song and checks the charts
# from the moved copy with the source and build trees out of sight.
#   tests/install/relocated_install.sh BUILD_DIR SOURCE_DIR [sanitized]
set -euo pipefail
sanitized=${3:-}
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "relocated_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" --strip >/dev/null
mv "$work/first" "$work/moved"
root="$work/moved"
bin="$root/bin/zentrova"

for f in bin/zentrova share/applications/zentrova.desktop share/metainfo/zentrova.metainfo.xml \
         share/icons/hicolor/16x16/apps/zentrova.png share/icons/hicolor/512x512/apps/zentrova.png \
         share/doc/zentrova/copyright share/zentrova/content/Fonts/DejaVu-LICENSE.txt \
         share/zentrova/resources/SongsDataJson.json; do
  [ -e "$root/$f" ] || fail "missing $f"
done
[ -e "$root/share/man/man6/zentrova.6" ] || fail "missing the manual page"
if find "$root" -name '.stamps' | grep -q .; then fail "tool stamps were installed"; fi
if find "$root" -name 'zentrova-resource-roots.txt' | grep -q .; then fail "the build tree's roots file was installed"; fi
# The stripped binary must not know where it was built (sanitizer builds keep source names for their
# reports; the hidden-tree run below covers them).
if [ "$sanitized" != sanitized ] && grep -qF "$src" "$bin"; then fail "the binary holds the source path $src"; fi
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/share/applications/zentrova.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic --override=cid-desktopapp-is-not-rdns=info "$root/share/metainfo/zentrova.metainfo.xml" >"$work/as.txt" 2>&1 ||
    { cat "$work/as.txt"; fail "AppStream metadata does not validate"; }
fi

# The runs themselves, from a neutral folder, with XDG_DATA_DIRS pointing nowhere useful.
cat >"$work/run.sh" <<RUN
set -euo pipefail
cd /
export XDG_DATA_DIRS=/nonexistent
"$bin" simulate --song lofidawn --mode normal --player perfect --passes 1 --seed 7 --json >"$work/sim.json"
"$bin" check-chart "$root"/share/zentrova/content/Beats/*.txt >"$work/check.txt"
RUN
hidden=no
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && unshare -m true 2>/dev/null; then
  # A private mount namespace lays empty folders over the source and build trees.
  unshare -m bash -c "mount -t tmpfs none '$src' && { [ -d '$build' ] && mount -t tmpfs none '$build' || true; } && bash '$work/run.sh'"
  hidden=yes
else
  bash "$work/run.sh"
fi
python3 - "$work/sim.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d.get("score", 0) > 0, "no score: %r" % {k: d.get(k) for k in ("score", "jumps")}
PY
echo "relocated_install: simulate and check-chart ran from a moved prefix (source hidden: $hidden)"
