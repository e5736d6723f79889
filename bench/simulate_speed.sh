#!/usr/bin/env bash
# Speed of `zentrova simulate`: a perfect player through three passes of a song without rendering;
# prints the game seconds simulated, the wall-clock seconds and their ratio.
#   bench/simulate_speed.sh [BUILD_DIR] [SONG] [MODE]
set -euo pipefail
build="${1:-build/release}"
song="${2:-neonmile}"
mode="${3:-normal}"
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
start=$(date +%s.%N)
"$bin" simulate --song "$song" --mode "$mode" --player perfect --passes 3 --json >"$out"
end=$(date +%s.%N)
python3 - "$out" "$start" "$end" "$song" "$mode" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
wall = float(sys.argv[3]) - float(sys.argv[2])
game = d["gameTime"]
print(f"song={sys.argv[4]} mode={sys.argv[5]} passes={d['passes']} gameSeconds={game:.1f} "
      f"wallSeconds={wall:.2f} ratio={game / wall:.0f}x")
PY
