#!/usr/bin/env bash
# Timing in a real window (Xvfb): the perfect player plays one pass with vsync on and off, and the
# figures `play --quit-at-end` logs are printed (frame work, frame interval, tap to picture, sync).
# The sound goes to a private sound server with a null output when pulseaudio is installed (a device
# with a steady clock of its own, like a sound card), else to SDL's dummy output, which has no clock:
# it sleeps whole milliseconds between buffers and wanders with the machine's load.
#   bench/window_timing.sh [BUILD_DIR] [SONG]
set -euo pipefail
build="${1:-build/release}"
song="${2:-lofidawn}"
bin="$build/zentrova"
[ -x "$bin" ] || { echo "no $bin (build the zentrova target first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (Debian package xvfb)" >&2; exit 2; }
tmp="$(mktemp -d)"
driver=dummy
cleanup() {
    [ "$driver" = pulseaudio ] && XDG_RUNTIME_DIR="$tmp/run" pulseaudio --kill 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
if command -v pulseaudio >/dev/null; then
    mkdir -p "$tmp/run" && chmod 700 "$tmp/run"
    if XDG_RUNTIME_DIR="$tmp/run" pulseaudio -D -n --exit-idle-time=-1 \
        --load="module-null-sink sink_name=bench" --load="module-native-protocol-unix" 2>/dev/null; then
        driver=pulseaudio
    fi
fi
echo "sound: $driver; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for vsync in on off; do
    mkdir -p "$tmp/data-$vsync"
    XDG_RUNTIME_DIR="$tmp/run" SDL_AUDIODRIVER="$driver" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$bin" --data-dir "$tmp/data-$vsync" --log-level info play --song "$song" --mode normal \
        --player perfect --quit-at-end --passes 1 --vsync "$vsync" >"$tmp/log-$vsync" 2>&1 || true
    echo "vsync $vsync:"
    grep -E "Audio output|Frame time|Frame interval|Tap to picture|Sync:" "$tmp/log-$vsync" | sed 's/^\[info\] /  /'
done
