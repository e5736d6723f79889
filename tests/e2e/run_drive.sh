#!/usr/bin/env bash
# Runs one drive script headless on fresh data, cache and settings folders.
set -euo pipefail
bin="$1"
script="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config"
XDG_CONFIG_HOME="$tmp/config" "$bin" --data-dir "$tmp/data" --cache-dir "$tmp/cache" drive --script "$script"
