#!/usr/bin/env python3
"""A recorded window session replayed headless ends with the same store. A person's session is
played under a virtual display with real pointer and key events; `zentrova play --record` writes
it down, `zentrova drive` replays it on a fresh data folder, and the two stores must agree (all but
the installation's random advertising id, which a new installation draws anew)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
if not shutil.which("xvfb-run") or not shutil.which("xdotool"):
    print("skipped: xvfb-run and xdotool are needed")
    sys.exit(SKIP)

# Where the tutorial's OK button sits in a 540 x 960 window.
probe = subprocess.run([BIN, "drive", "--script", "-", "--json"], input="wait-scene Menu 10\ndump m\n",
                       capture_output=True, text=True, timeout=60)
rows = {o["path"]: o for o in json.loads(probe.stdout)["dumps"]["m"]["objects"]}
x, y, w, h = rows["CanvasOverlay/TutorialPopup/panel/closeBtn"]["rect"]

work = tempfile.mkdtemp(prefix="zentrova-record-")
try:
    script = os.path.join(work, "session.drive")
    data = os.path.join(work, "data")
    os.makedirs(data)
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("SDL_AUDIODRIVER", None)
    # The sound system's client keeps its runtime files here rather than in the shared temporary folder.
    env["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    # The window session loads the desktop's display and bus libraries, which keep allocations until
    # exit; in a sanitizer build their leaks are not ours (the headless runs check our own code).
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
    session = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                              os.path.join(HERE, "record_session.sh"), BIN, script, data, str(x + w // 2),
                              str(y + h // 2)], capture_output=True, text=True, timeout=180, env=env)
    if session.returncode != 0 or not os.path.exists(script):
        print("the window session failed:", session.stdout, session.stderr)
        log = data + ".log"
        if os.path.exists(log):
            print(open(log).read()[-2000:])
        sys.exit(1)
    recorded = open(script).read()
    stored = json.loads(subprocess.run([BIN, "data", "dump", "--data-dir", data], capture_output=True, text=True,
                                       timeout=60).stdout)
    replay = subprocess.run([BIN, "drive", "--script", script, "--json"], capture_output=True, text=True, timeout=120)
    report = json.loads(replay.stdout)
    failures = []
    for step in ("click closeBtn", "\ntap\n", "key escape"):
        if step not in recorded:
            failures.append(f"the script lacks {step.strip()!r}")
    if replay.returncode != 0:
        failures.append(f"replay failed at line {report['failedLine']}: {report['message']}")
    names = [e["name"] for e in report["analytics"]]
    if "Dead_Song_lofid" not in names or "HomeBtnGameOver" not in names:
        failures.append(f"the replay did not lose the run and go home: {names}")
    a = {k: v for k, v in stored.items() if k != "AdvertisingId"}
    b = {k: v for k, v in report["prefs"].items() if k != "AdvertisingId"}
    for key in sorted(set(a) | set(b)):
        if a.get(key) != b.get(key):
            failures.append(f"{key}: window session {a.get(key)!r}, replay {b.get(key)!r}")
    if failures:
        print("\n".join(failures))
        print(recorded)
        sys.exit(1)
    print(f"replayed {recorded.count(chr(10))} script lines: the stores agree on {len(a)} keys")
finally:
    shutil.rmtree(work, ignore_errors=True)
