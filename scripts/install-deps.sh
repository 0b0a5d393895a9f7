#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# Idempotent and quiet when everything is present; uses sudo when not root.
# Extra packages for optional targets (packaging, fuzzing, clang-tidy) are passed as arguments.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjpeg62-turbo-dev libpng-dev
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpq-dev libhiredis-dev postgresql-15 redis-server
  desktop-file-utils appstream
)
# Tools only some targets need, named as arguments: `install-deps.sh lintian`, `... clang`.
for extra in "$@"; do
  case "$extra" in
    clang) packages+=(clang libclang-rt-14-dev) ;;
    clang-tidy) packages+=(clang-tidy-14) ;; # run-clang-tidy-14 too
    *) packages+=("$extra") ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
