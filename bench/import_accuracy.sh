#!/usr/bin/env bash
# Beat-tracking accuracy of `zentrova import` on the shipped songs against the composer's beat grid
# (F-measure, +-70 ms), with the analysis speed; beside it aubiotrack's F-measure on the same files
# when aubio-tools is installed (run as a separate program).
#   bench/import_accuracy.sh BUILD_DIR [CONTENT_DIR]
set -euo pipefail
build=${1:-build/release}
content=${2:-$(dirname "$0")/../build/content}
have_aubio=no
command -v aubiotrack >/dev/null && have_aubio=yes
python3 - "$build/zentrova" "$content" "$have_aubio" <<'PY'
import json, os, subprocess, sys, time
exe, content, have_aubio = sys.argv[1], sys.argv[2], sys.argv[3] == "yes"

def fmeasure(found, truth, tol=0.07):
    if not found or not truth:
        return 0.0
    used = [False] * len(truth)
    hits = 0
    j = 0
    for f in found:
        while j < len(truth) and truth[j] < f - tol:
            j += 1
        k = j
        while k < len(truth) and truth[k] <= f + tol:
            if not used[k]:
                used[k] = True
                hits += 1
                break
            k += 1
    p, r = hits / len(found), hits / len(truth)
    return 2 * p * r / (p + r) if p + r else 0.0

songs = sorted(f[:-4] for f in os.listdir(os.path.join(content, "Songs")) if f.endswith(".ogg"))
ours, theirs = [], []
print("%-14s %7s %7s %6s %8s %7s" % ("song", "bpm", "grid", "F", "speed", "aubio"))
for s in songs:
    grid = [float(x) for x in open(os.path.join(content, "Grids", s + ".txt")).read().split()]
    path = os.path.join(content, "Songs", s + ".ogg")
    t0 = time.time()
    out = subprocess.run([exe, "import", "--analyse-only", "--json", "--quiet", "--log-level", "error", path],
                         capture_output=True, text=True)
    wall = time.time() - t0
    d = json.loads(out.stdout)
    f = fmeasure(d.get("beats", []), grid)
    ours.append(f)
    gbpm = 60.0 / (grid[1] - grid[0])
    a = ""
    if have_aubio:
        o = subprocess.run(["aubiotrack", "-i", path], capture_output=True, text=True).stdout.split()
        af = fmeasure([float(x) for x in o], grid)
        theirs.append(af)
        a = "%.3f" % af
    print("%-14s %7.1f %7.1f %6.3f %7.0fx %7s" % (s, d.get("bpm", 0), gbpm, f, d.get("seconds", 0) / wall, a))
print("mean F-measure: ours %.3f%s" % (sum(ours) / len(ours),
      (", aubiotrack %.3f" % (sum(theirs) / len(theirs))) if theirs else ""))
print("lowest: %.3f" % min(ours))
PY
