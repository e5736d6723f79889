#!/usr/bin/env python3
"""`zentrova drive` as a script author meets it: which scripts are refused before anything runs
(exit 2, naming the line), which steps fail a run (exit 1 at that line, nothing after it runs),
the shape of the JSON report, and the wall clock that --clock and the clock steps set."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
failures = []


def drive(script, *args, env=None):
    with tempfile.NamedTemporaryFile("w", suffix=".drive", delete=False) as f:
        f.write(script)
        path = f.name
    try:
        p = subprocess.run([BIN, "drive", "--script", path, "--seed", "7", *args], capture_output=True, text=True,
                           timeout=100, env=env)
        return p.returncode, p.stdout, p.stderr
    finally:
        os.unlink(path)


def check(cond, what):
    if not cond:
        failures.append(what)


# Refused before anything runs: exit 2 and "FILE:LINE: reason" on standard error.
REFUSED = [
    ("wait 1\nfrobnicate\n", 2, "unknown step"),
    ("wait soon\n", 1, "wait takes seconds"),
    ('clock set "2026-13-01 00:00:00"\n', 1, "clock set takes"),
    ("clock advance 5w\n", 1, "clock advance takes"),
    ("set-pref Diamond int 1.5\n", 1, "whole number"),
    ("# comment\n\nexpect a//b active\n", 3, "empty segment"),
    ("click list/#x\n", 1, "#N needs a data index"),
    ("click [2]\n", 1, "[K] needs a name"),
    ("screenshot shot.jpg\n", 1, "FILE.png"),
    ("expect heartTxt colour red\n", 1, "expect takes text"),
    ('wait-scene Menu "10\n', 1, "quote is not closed"),
    ("key pagedown\n", 1, "key takes"),
    ("player lucky\n", 1, "player takes"),
    ("expect-sound loud 1\n", 1, "expect-sound takes audible or silent"),
    ("expect-file /etc/passwd present\n", 1, "inside the data folder"),
    ("expect-file ../../etc/passwd absent\n", 1, "inside the data folder"),
]
for script, line, reason in REFUSED:
    code, out, err = drive(script)
    check(code == 2, f"{script!r}: exit {code}, expected 2")
    check(f":{line}: " in err and reason in err, f"{script!r}: stderr {err!r} lacks line {line} / {reason!r}")
    check(out == "", f"{script!r}: printed {out!r} though nothing ran")

# A failing step ends the run at its line; later steps do not run (the dump after it is absent).
FAILING = [
    ("wait-scene Menu 10\nexpect-pref NoSuchKey 1\ndump after\n", 2, "no key"),
    ("wait-scene Nowhere 1\ndump after\n", 1, 'scene "Nowhere" was not shown'),
    ("wait-scene Menu 10\nclick nothingNamedThis\ndump after\n", 2, "no active object matches"),
    ("wait-scene Menu 10\nexpect diamondTxt text 7\ndump after\n", 2, 'shows "100", expected "7"'),
    ("wait-scene Menu 10\nexpect TutorialPopup inactive\ndump after\n", 2, "is active"),
    ("wait-scene Menu 10\nexpect heartTxt interactable\ndump after\n", 2, "is not a button"),
    ("wait-scene Menu 10\nexpect-event NoSuchEvent\ndump after\n", 2, "no analytics event"),
    ("wait-scene Menu 10\nexpect-notice LOCK_SONG\ndump after\n", 2, "no notice is up"),
    ("wait-scene Menu 10\nexpect-file SongsDataJson.txt present\ndump after\n", 2, "is not in the data folder"),
]
for script, line, reason in FAILING:
    code, out, err = drive(script, "--json")
    check(code == 1, f"{script!r}: exit {code}, expected 1")
    try:
        report = json.loads(out)
    except ValueError:
        failures.append(f"{script!r}: output is not JSON: {out[:200]!r}")
        continue
    check(report["ok"] is False and report["failedLine"] == line, f"{script!r}: {report['failedLine']} not line {line}")
    check(reason in report["message"], f"{script!r}: message {report['message']!r} lacks {reason!r}")
    check("after" not in report["dumps"], f"{script!r}: a step after the failure ran")
    code, out, err = drive(script)
    check(code == 1 and f":{line}: " in err and out == "", f"{script!r} without --json: {code} {err!r} {out!r}")

# The report of a run that held, with a set clock that runs on with game time and moves by elapsed
# time across a daylight-saving change (Central European rules, no zone database needed).
env = dict(os.environ, TZ="CET-1CEST,M3.5.0,M10.5.0/3")
code, out, err = drive("wait-scene Menu 10\nwait 1\ndump menu\nclock advance 24h\nwait 2\n", "--json",
                       "--clock", "2026-03-28 12:00:00", env=env)
check(code == 0, f"report run: exit {code}: {err}")
report = json.loads(out)
check(set(report) == {"ok", "failedLine", "message", "scene", "gameTime", "clock", "prefs", "analytics", "log", "dumps"},
      f"report keys {sorted(report)}")
check(report["ok"] is True and report["failedLine"] is None and report["scene"] == "Menu", "report outcome")
seconds = report["gameTime"]
check(5 < seconds < 10, f"gameTime {seconds}")
# 2026-03-28 12:00 + 24 h of elapsed time is 13:00 on the 29th (an hour is skipped that night).
expected_clock = "2026-03-29 13:00:%02d" % int(seconds)
check(report["clock"] == expected_clock, f"clock {report['clock']}, expected {expected_clock}")
check(report["prefs"].get("TimeFirstOpenGame") == "2026-03-28 12:00:00,000", f"first open {report['prefs']}")
names = [e["name"] for e in report["analytics"]]
check("first_scene_init" in names and "first_scene_menu" in names[names.index("first_scene_init"):] if
      "first_scene_init" in names else False, f"analytics {names}")
check(any("Audio output" in line for line in report["log"]), "log lacks the information lines")
dump = report["dumps"].get("menu", {})
check(set(dump) >= {"prefs", "scene", "popups", "objects", "analytics"}, f"dump keys {sorted(dump)}")
check(dump.get("popups") == ["TutorialPopup"], f"popups {dump.get('popups')}")
rows = {o["path"]: o for o in dump.get("objects", [])}
heart = rows.get("Canvas/topBar/heartTxt", {})
check(heart.get("text") == "20" and heart.get("active") is True and heart.get("interactable") is None,
      f"heartTxt row {heart}")
check(rows.get("CanvasOverlay/TutorialPopup/panel/closeBtn", {}).get("interactable") is True, "closeBtn row")

# Analytics across a restart: the launch events of both launches, in order.
code, out, err = drive("wait-scene Menu 10\nrestart\nwait-scene Menu 10\n", "--json")
names = [e["name"] for e in json.loads(out)["analytics"]] if code == 0 else []
check(names.count("first_scene_init") == 1 and names.count("show_popup_tutorial") == 2,
      f"analytics over a restart {names}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("drive command: all cases held")
