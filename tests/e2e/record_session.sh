#!/usr/bin/env bash
# Inside a virtual display: a window session of `zentrova play --record` in which a person clicks
# the tutorial's OK, lets the automatic player lose the run, and leaves by the back key twice
# (results -> menu -> quit). Usage: record_session.sh BIN SCRIPT_OUT DATA_DIR OK_X OK_Y
set -u
BIN=$1 OUT=$2 DATA=$3 OK_X=$4 OK_Y=$5
"$BIN" play --record "$OUT" --player offset:0.15 --data-dir "$DATA" >"$DATA.log" 2>&1 &
PID=$!
WID=$(timeout 30 xdotool search --sync --name Zentrova | head -1)
[ -n "$WID" ] || { echo "no window"; kill $PID; exit 1; }
xdotool windowmove "$WID" 0 0
sleep 8                                   # start-up, then the menu with the tutorial popup
xdotool mousemove --window "$WID" "$OK_X" "$OK_Y" click 1
sleep 30                                  # the run, its death, the revival offer, the results
xdotool windowfocus "$WID"
xdotool key Escape                        # results: home
sleep 5
xdotool key Escape                        # menu: quit
for _ in $(seq 1 30); do kill -0 $PID 2>/dev/null || break; sleep 1; done
if kill -0 $PID 2>/dev/null; then echo "the game did not quit"; kill $PID; exit 1; fi
wait $PID
