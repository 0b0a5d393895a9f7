#!/usr/bin/env bash
# Serves the browser build's static files (build-web/dist) to the local network, so a phone on
# the same network can open the game. Usage: serve-web.sh [folder] [port].
set -euo pipefail
dist=${1:-build-web/dist}
port=${2:-8080}
if [ ! -f "$dist/index.html" ]; then
  echo "serve-web: no build in $dist (run make web first)" >&2
  exit 1
fi
# The machine's address in the local network: the source address of its default route.
lan=$(ip -4 route get 1.1.1.1 2>/dev/null | awk '{ for (i = 1; i < NF; i++) if ($i == "src") print $(i + 1) }')
[ -n "$lan" ] || lan=$(hostname -I 2>/dev/null | awk '{ print $1 }')
echo "serve-web: open http://${lan:-localhost}:$port/ on a phone in the same network (Ctrl+C stops)"
cd "$dist"
exec python3 -m http.server "$port" --bind 0.0.0.0
