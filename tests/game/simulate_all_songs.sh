#!/usr/bin/env bash
# Every shipped song in every mode: a perfect player must complete three passes, with perfect
# jumps only, at most 31 pieces on the track and the song heard within 1 ms of the climb; imperfect
# players must be scored, saved and reported as their jumps say; then a long run kept alive by
# revivals and a twelve-pass run must stay in sync too.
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
# Imperfect players: no taps at all, and every tap 0.1 s late. Their runs end at the results with
# the score and combo that their judged jumps give, the stars and bests saved in the store, and one
# death report named after the song.
for song in $songs; do
  for mode in normal middle both; do
    for player in none offset:0.1; do
      out=$(mktemp)
      "$bin" simulate --song "$song" --mode "$mode" --player "$player" --json >"$out" || { echo "FAIL $song $mode $player: exit $?"; fail=1; rm -f "$out"; continue; }
      line=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
name, player = sys.argv[2], sys.argv[3]
song = next(s for s in json.load(open("resources/SongsDataJson.json")) if s["nameSongGetFile"] == name)
sid = song.get("id", 0)
bad = []
score = combo = best = perfect = 0
for j in d["jumps"]:
    if j["perfect"]:
        combo += 1; perfect += 1; best = max(best, combo); score += (combo + 1) // 2 * 2
    else:
        combo = 0; score += 1
    if player != "none" and not j["fever"] and j["perfect"]: bad.append("late-perfect")
if d["ended"] != "results": bad.append("ended=%s" % d["ended"])
if (d["score"], d["maxCombo"], d["countPerfect"]) != (score, best, perfect):
    bad.append("score=%d/%d combo=%d/%d" % (d["score"], score, d["maxCombo"], best))
if player == "none" and (d["score"] != 0 or d["starCurrent"] != 1): bad.append("none scored")
if not 1 <= d["starCurrent"] <= (3 if d["passes"] == 0 else 5): bad.append("stars=%d" % d["starCurrent"])
p = d["prefs"]
if p.get("Star%d" % sid) != d["starCurrent"]: bad.append("saved stars=%s" % p.get("Star%d" % sid))
if p.get("HighScore%d" % sid, 0) != d["score"]: bad.append("saved high=%s" % p.get("HighScore%d" % sid))
if p.get("ScoreCurrent", 0) != d["score"]: bad.append("saved best=%s" % p.get("ScoreCurrent"))
if p.get("ComboPerfectCurrent", 0) != d["maxCombo"]: bad.append("saved combo=%s" % p.get("ComboPerfectCurrent"))
deaths = [e for e in d["analytics"] if e["name"].startswith("Dead_Song_")]
if [(e["name"], e["params"].get("TileDead")) for e in deaths] != [("Dead_Song_" + name[:5], str(d["nbTileCurrent"]))]:
    bad.append("death events=%s" % deaths)
print(("FAIL " if bad else "ok   ") + "%s %s score=%d combo=%d stars=%d %s" % (
    sys.argv[4], player, d["score"], d["maxCombo"], d["starCurrent"], " ".join(bad)))
' "$out" "$song" "$player" "$song/$mode")
      rm -f "$out"
      echo "$line"
      [[ $line == FAIL* ]] && fail=1
    done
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
# A long run at rising speed (the twelfth pass climbs several times faster than the first): the
# character passes every seam between walls on its side without losing a frame of the climb.
out=$(mktemp)
"$bin" simulate --song 0 --mode both --player perfect --passes 12 --json >"$out" || fail=1
line=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
ok = d["passes"] >= 12 and d["syncErrorMsMax"] <= 1.0
print(("ok   " if ok else "FAIL ") + "long run 0/both passes=%d sync=%.3fms" % (d["passes"], d["syncErrorMsMax"]))
' "$out")
rm -f "$out"
echo "$line"
[[ $line == FAIL* ]] && fail=1
exit $fail
