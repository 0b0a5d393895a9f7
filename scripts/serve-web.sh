#!/usr/bin/env bash
# Serves the browser build's static files (build-web/dist) as a host for the installed app should:
# the brotli or gzip copy beside each file, ETags, `Cache-Control: no-cache` (web/static-server.mjs).
# Usage: serve-web.sh [folder] [port]. A phone needs a secure origin for the service worker:
#   WEB_CERT=cert.pem WEB_KEY=key.pem serve-web.sh   HTTPS with that certificate, for the network
#   WEB_HOST=127.0.0.1 serve-web.sh                   this machine only (localhost is secure too)
set -euo pipefail
dist=${1:-build-web/dist}
port=${2:-8080}
host=${WEB_HOST:-0.0.0.0}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ ! -f "$dist/index.html" ]; then
  echo "serve-web: no build in $dist (run make web first)" >&2
  exit 1
fi
command -v node >/dev/null || "$here/scripts/install-deps.sh" nodejs
args=("$dist" "$port" --host "$host")
scheme=http
if [ -n "${WEB_CERT:-}" ] || [ -n "${WEB_KEY:-}" ]; then
  args+=(--cert "${WEB_CERT:?WEB_KEY needs WEB_CERT}" --key "${WEB_KEY:?WEB_CERT needs WEB_KEY}")
  scheme=https
fi
# The machine's address in the local network: the source address of its default route.
lan=$(ip -4 route get 1.1.1.1 2>/dev/null | awk '{ for (i = 1; i < NF; i++) if ($i == "src") print $(i + 1) }')
[ -n "$lan" ] || lan=$(hostname -I 2>/dev/null | awk '{ print $1 }')
if [ "$host" = 0.0.0.0 ]; then
  echo "serve-web: open $scheme://${lan:-localhost}:$port/ on a phone in the same network (Ctrl+C stops)"
  [ "$scheme" = https ] || echo "serve-web: over plain http a phone plays but cannot install it or play offline (see the README)"
else
  echo "serve-web: open $scheme://localhost:$port/ (Ctrl+C stops)"
fi
exec node "$here/web/static-server.mjs" "${args[@]}"
