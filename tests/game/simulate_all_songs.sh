#!/usr/bin/env bash
# Every shipped song in every mode: a perfect player must complete three passes, with perfect
# jumps only, at most 31 pieces on the track and the song heard within 1 ms of the climb; then a long
# run kept alive by revivals must stay in sync too.
#   tests/game/simulate_all_songs.sh [BUILD_DIR]
set -uo pipefail
build="${1:-build/release}"
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
songs=$(python3 -c "import json; print(' '.join(s['nameSongGetFile'] for s in json.load(open('resources/SongsDataJson.json')) if s.get('isEnable', True)))")
fail=0
for song in $songs; do
  for mode in normal middle both; do
    out=$(mktemp)
    "$bin" simulate --song "$song" --mode "$mode" --player perfect --passes 3 --json >"$out" || { echo "FAIL $song $mode: exit $?"; fail=1; rm -f "$out"; continue; }
    line=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
bad = []
if d["passes"] < 3: bad.append("passes=%d" % d["passes"])
if d["maxActivePieces"] > 31: bad.append("pieces=%d" % d["maxActivePieces"])
if d["syncErrorMsMax"] > 1.0: bad.append("sync=%.3fms" % d["syncErrorMsMax"])
imperfect = sum(1 for j in d["jumps"] if not j["perfect"])
if imperfect: bad.append("imperfect=%d" % imperfect)
print(("FAIL " if bad else "ok   ") + "%s score=%d perfect=%d passes=%d sync=%.3fms %s" % (
    sys.argv[2], d["score"], d["countPerfect"], d["passes"], d["syncErrorMsMax"], " ".join(bad)))
' "$out" "$song/$mode")
    rm -f "$out"
    echo "$line"
    [[ $line == FAIL* ]] && fail=1
  done
done
# Endless play with revivals at high speed: a revived run goes on with the song where the climb is.
out=$(mktemp)
"$bin" simulate --song finalcascade --mode middle --player perfect --passes 100000 --video-ads yes \
  --revive 100000 --max-seconds 600 --json >"$out" || fail=1
line=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
ok = d["revivals"] >= 5 and d["syncErrorMsMax"] <= 1.0 and d["maxActivePieces"] <= 31
print(("ok   " if ok else "FAIL ") + "revivals finalcascade/middle revivals=%d sync=%.3fms pieces=%d" % (
    d["revivals"], d["syncErrorMsMax"], d["maxActivePieces"]))
' "$out")
rm -f "$out"
echo "$line"
[[ $line == FAIL* ]] && fail=1
exit $fail
