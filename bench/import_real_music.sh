#!/usr/bin/env bash
# Imports every Ogg file of a folder of recorded music into a fresh data folder and plays each
# imported song through with the perfect player; prints tempo, walls, import time, score and the
# largest audio/beat sync error. Default folder: a Debian game-music package's tracks
# (apt install planetblupi-music-ogg).
#   bench/import_real_music.sh BUILD_DIR [FOLDER]
set -euo pipefail
build=${1:-build/release}
folder=${2:-/usr/share/planetblupi/music}
exe="$build/zentrova"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf "%-16s %6s %6s %8s %8s %8s %10s\n" track bpm walls seconds import score syncMsMax
for f in "$folder"/*.ogg; do
  start=$(date +%s.%N)
  out=$("$exe" --data-dir "$data" --log-level error import --json --quiet "$f" || true)
  end=$(date +%s.%N)
  name=$(python3 -c 'import json,sys; d=json.loads(sys.argv[1]); print(d.get("nameSongGetFile",""))' "$out")
  if [ -z "$name" ]; then
    printf "%-16s %s\n" "$(basename "$f")" "$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["message"])' "$out")"
    continue
  fi
  "$exe" --data-dir "$data" --log-level error simulate --song "$name" --mode normal --player perfect --passes 1 \
    --json >"$data/sim.json"
  python3 - "$out" "$data/sim.json" "$(basename "$f")" "$start" "$end" <<'PY'
import json, sys
imp, sim = json.loads(sys.argv[1]), json.load(open(sys.argv[2]))
print("%-16s %6.1f %6d %8.1f %7.2fs %8d %10.3f" % (sys.argv[3], imp["bpm"], imp["walls"], imp["seconds"],
      float(sys.argv[5]) - float(sys.argv[4]), sim.get("score", 0), sim.get("syncErrorMsMax", -1)))
PY
done
