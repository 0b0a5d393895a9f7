#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a temporary prefix, checks the layout a desktop expects and
# starts the installed game headless: it must find its data under PREFIX/share, not the source tree.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
data="$(mktemp -d)"
trap 'rm -rf "$prefix" "$data"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/pellamo-jigsaw \
         share/pellamo-jigsaw/LevelsData_Pellamo.json \
         share/applications/com.pellamo.Jigsaw.desktop \
         share/metainfo/com.pellamo.Jigsaw.metainfo.xml \
         share/icons/hicolor/scalable/apps/pellamo-jigsaw.svg \
         share/icons/hicolor/48x48/apps/pellamo-jigsaw.png \
         share/icons/hicolor/256x256/apps/pellamo-jigsaw.png \
         share/doc/pellamo-jigsaw/copyright; do
  [ -e "$prefix/$f" ] || { echo "check-install: missing $f"; exit 1; }
done
if [ -e "$prefix/bin/assets" ]; then echo "check-install: assets beside the installed executable"; exit 1; fi

# From another folder, so nothing relative to the build can help it.
cd "$data"
out="$(printf 'frames 5\nstate\nquit\n' | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/bin/pellamo-jigsaw" --headless --control --seed 1 --data-dir "$data" 2>"$data/log.txt")" || {
  echo "check-install: the installed game failed"; cat "$data/log.txt"; exit 1; }
grep -q '"scene":"Main Menu"' <<<"$out" || { echo "check-install: no main menu"; cat "$data/log.txt"; exit 1; }
echo "check-install: installed game started from $prefix"
