#!/usr/bin/env python3
"""The golden whole run: one short headless run of the game, hashed.

Runs `zentrova simulate` on a fixed song in the mode "both" with the perfect player for one pass,
a fixed random seed and a rewarded video on offer, drops what differs from run to run (the time stamps in
the store) and compares the SHA-256 of the canonical JSON with the committed value. A change that
alters gameplay on purpose updates golden_run.sha256 in the same commit and says why.

    golden_run.py ZENTROVA [--print]    --print shows the hash and the hashed JSON instead
"""
import hashlib
import json
import pathlib
import subprocess
import sys

ARGS = ["--seed", "7", "simulate", "--song", "lofidawn", "--mode", "both", "--player", "perfect",
        "--passes", "1", "--video-ads", "yes", "--json"]
# Store keys whose values are wall-clock times, or random per installation.
TIME_KEYS = {"TimeFirstOpenGame", "AdvertisingId"}


def canonical(run):
    run["prefs"] = {k: v for k, v in run.get("prefs", {}).items() if k not in TIME_KEYS}
    return json.dumps(run, sort_keys=True, separators=(",", ":"))


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    proc = subprocess.run([sys.argv[1], *ARGS], capture_output=True, text=True, timeout=600)
    if proc.returncode != 0:
        print(f"simulate failed with exit {proc.returncode}:\n{proc.stderr}", file=sys.stderr)
        return 1
    text = canonical(json.loads(proc.stdout))
    digest = hashlib.sha256(text.encode()).hexdigest()
    if "--print" in sys.argv[2:]:
        print(digest)
        print(json.dumps(json.loads(text), indent=1, sort_keys=True))
        return 0
    expected = (pathlib.Path(__file__).with_name("golden_run.sha256").read_text().split() or [""])[0]
    if digest != expected:
        print(f"golden run changed: hash {digest}, committed {expected}\n"
              f"  (see the run with: {pathlib.Path(__file__).name} {sys.argv[1]} --print)", file=sys.stderr)
        return 1
    print(f"golden run unchanged ({digest})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
