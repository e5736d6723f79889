#!/usr/bin/env bash
# Timing at every frame rate, headless: for each rate the largest gap between a heard beat and the
# climb (syncErrorMsMax) and the perfect player's score over a full run of the mode "both", then the
# judged-height error of taps placed between frames against the exact climb at their instants.
#   bench/timing_rates.sh [BUILD_DIR] [SONG]
set -euo pipefail
build="${1:-build/release}"
song="${2:-lofidawn}"
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
rates="30 60 90 120 144 165 240 360 500"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
taps="4.9571,6.4213,7.8852"
for fps in $rates; do
    "$bin" --seed 7 simulate --song "$song" --mode both --player perfect --fps "$fps" --json >"$tmp/run$fps.json" 2>/dev/null
    "$bin" --seed 7 simulate --song "$song" --mode normal --player "taps:$taps" --max-seconds 9 --fps "$fps" --json \
        >"$tmp/taps$fps.json" 2>/dev/null
done
python3 - "$tmp" "$taps" $rates <<'PY'
import json, sys
tmp, taps, rates = sys.argv[1], [float(t) for t in sys.argv[2].split(",")], [int(r) for r in sys.argv[3:]]
points = {}
print(f"{'fps':>5} {'syncErrorMsMax':>15} {'score':>7} {'perfects':>9} {'ended':>8} {'max|judged-perfect|':>20}")
for fps in rates:
    d = json.load(open(f"{tmp}/run{fps}.json"))
    normal = [abs(j["y"] - j["yPerfect"]) for j in d["jumps"] if not j["fever"]]
    print(f"{fps:>5} {d['syncErrorMsMax']:>15.3f} {d['score']:>7} {d['countPerfect']:>9} {d['ended']:>8} "
          f"{max(normal) if normal else 0:>20.4f}")
    t = json.load(open(f"{tmp}/taps{fps}.json"))
    points[fps] = [(j["t"], j["y"]) for j in t["jumps"]]
# Each rate climbs one straight line from its own start; the slope is common. Judged heights are
# compared with that line at the tap's instant (fitted about each rate's mean).
sxx = sxy = 0.0
means = {}
for fps, pts in points.items():
    if len(pts) != len(taps):
        sys.exit(f"{fps} fps: {len(pts)} judged taps, expected {len(taps)}")
    mt = sum(taps) / len(taps); my = sum(y for _, y in pts) / len(pts)
    means[fps] = (mt, my)
    for tap, (_, y) in zip(taps, pts):
        sxx += (tap - mt) ** 2; sxy += (tap - mt) * (y - my)
slope = sxy / sxx
print(f"\ntaps at {taps} (between frames); climb speed {slope:.4f} units/s")
print(f"{'fps':>5} {'judged-height error max (units)':>32} {'judged instant error max (ms)':>30}")
for fps, pts in points.items():
    mt, my = means[fps]
    err = max(abs((y - my) - slope * (tap - mt)) for tap, (_, y) in zip(taps, pts))
    terr = max(abs(t - tap) for tap, (t, _) in zip(taps, pts)) * 1000
    print(f"{fps:>5} {err:>32.5f} {terr:>30.3f}")
PY
