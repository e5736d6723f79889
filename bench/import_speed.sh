#!/usr/bin/env bash
# Speed of `zentrova import` on one core: a 3-minute 44.1 kHz stereo 16-bit WAV (by default made
# from the shipped songs, joined and cut to 180 s) imported 5 times into a fresh data folder each,
# pinned to one core; prints each run's wall and user seconds and the median wall time.
#   bench/import_speed.sh [BUILD_DIR] [FILE] [CORE] [-- EXTRA IMPORT ARGS]
# Check `uptime` first: the figure means something on a quiet machine only.
set -euo pipefail
build="${1:-build/release}"
file="${2:-}"
core="${3:-7}"
shift $(($# < 3 ? $# : 3))
[ "${1:-}" = "--" ] && shift
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -z "$file" ]; then
  content="$(dirname "$0")/../build/content/Songs"
  file="$work/song3min.wav"
  sox -D "$content"/*.ogg -r 44100 -c 2 -b 16 "$file" trim 0 180
fi
python3 - "$bin" "$file" "$core" "$work" "$@" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
exe, song, core, work, extra = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
walls = []
load = os.getloadavg()[0]
for run in range(5):
    data = tempfile.mkdtemp(dir=work)
    cmd = ["taskset", "-c", core, exe, "--data-dir", data, "--log-level", "error", "import", song, "--quiet"] + extra
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"import failed: {' '.join(cmd)}")
    walls.append(wall)
    print(f"run {run + 1}: {wall:.2f} s wall, {usage.ru_utime:.2f} s user, {usage.ru_stime:.2f} s sys")
print(f"median wall {statistics.median(walls):.2f} s over 5 runs on core {core} ({os.path.basename(song)}, "
      f"load {load:.2f} at the start)")
PY
