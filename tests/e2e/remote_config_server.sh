#!/usr/bin/env bash
# A plain static web server on 127.0.0.1 serves remote_config.json; the installation setting
# remote_config_url points at it. The drive script checks the mode keys and the song list of the
# next menu visit, and the songs file the fetch wrote.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/www" "$tmp/config/zentrova" "$tmp/data" "$tmp/cache"
cp "$here/remote_config.json" "$tmp/www/config.json"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tmp/www" >"$tmp/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/config.json')" 2>/dev/null && break
  sleep 0.1
done
printf '{"remote_config_url": "http://127.0.0.1:%s/config.json", "remote_config_cache_hours": "0"}\n' "$port" \
  >"$tmp/config/zentrova/settings.json"
# The fetch runs on a worker thread while the headless frames race ahead, so the script gives it
# time, then checks the next launch's menu.
cat >"$tmp/script.drive" <<'SCRIPT'
wait-scene Menu 20
wait 10
restart
wait-scene Menu 20
expect-pref mode_main 2
expect-pref auto_change_mode 0
expect-pref mode_choose_default 1
expect scroller/#0/nameSongTxt text "Remote Tide"
expect scroller/#1/nameSongTxt text "Remote Dawn"
SCRIPT
XDG_CONFIG_HOME="$tmp/config" "$bin" --data-dir "$tmp/data" --cache-dir "$tmp/cache" drive --script "$tmp/script.drive"
grep -q '"Remote Dawn"' "$tmp/data/SongsDataJson.txt"
grep -q 'GET /config.json' "$tmp/server.log"
echo "remote configuration from a static server: ok"
