#!/usr/bin/env bash
# Speed of `zentrova drive` through menu scenes: start-up, the menu with its list, the settings
# popup, a restart and the menu again, headless; prints the game seconds run, the wall-clock
# seconds and their ratio (the aim is at least 100x real time).
#   bench/drive_menu_speed.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build/release}"
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
script='set-pref Tutorial int 1
wait-scene Menu 10
wait 60
click settingBtn
wait 30
restart
wait-scene Menu 10
wait 60'
start=$(date +%s.%N)
printf '%s\n' "$script" | "$bin" drive --script - --json >"$out"
end=$(date +%s.%N)
python3 - "$out" "$start" "$end" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
if not d["ok"]:
    sys.exit(f"drive failed at line {d['failedLine']}: {d['message']}")
wall = float(sys.argv[3]) - float(sys.argv[2])
game = d["gameTime"]
print(f"drive menu scenes: gameSeconds={game:.1f} wallSeconds={wall:.2f} ratio={game / wall:.0f}x")
PY
