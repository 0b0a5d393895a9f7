#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links, from Debian source packages, with Debian's
# emscripten. Emscripten's own "ports" would download at build time, so every library comes from
# `apt-get source` instead and is built once into a cache folder outside the repository.
#
# Cache: ${PELLAMO_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/pellamo-web-deps}/<hash of this script>/
#   prefix/   headers, static libraries and CMake packages (what the game's web build uses)
#   .complete written last; when present the script does nothing.
# Prints the prefix folder on standard output (progress goes to standard error).
set -euo pipefail

script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)
cache_root=${PELLAMO_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/pellamo-web-deps}
cache=$cache_root/$script_hash
prefix=$cache/prefix

if [ -f "$cache/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# Everything but the final answer goes to standard error.
exec 3>&1 1>&2

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

# Tools: emscripten (with its node), dpkg-dev for `apt-get source`, cmake, make.
"$(dirname "${BASH_SOURCE[0]}")/install-deps.sh" emscripten dpkg-dev cmake make

# `apt-get source` needs deb-src lines; they mirror the machine's own apt source, in a file of ours.
src_list=/etc/apt/sources.list.d/pellamo-web-src.sources
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
  echo "build-web-deps: adding deb-src entries in $src_list"
  tmp=$(mktemp)
  if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
    # deb822: copy each stanza that offers binaries, as a source stanza.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' /etc/apt/sources.list.d/*.sources >"$tmp"
  fi
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      awk '{ printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3;
             for (i = 4; i <= NF; i++) printf " %s", $i; printf "\n\n" }' >>"$tmp"
  fi
  "${sudo_cmd[@]}" install -m 0644 "$tmp" "$src_list"
  rm -f "$tmp"
  "${sudo_cmd[@]}" apt-get update -qq
fi

# Emscripten's tools run on node and need Debian's acorn. Debian ships emscripten's system
# libraries prebuilt in a frozen cache, which is used as it is.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}
work=$cache/work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
# -O2, not -O3: the libraries are not where the game spends its frame, and -O2 builds faster.
export CFLAGS="-O2" CXXFLAGS="-O2"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"

# Unpacks Debian source package $1 into $work and prints its folder. An archive that offers no
# sources for its newest version (a security mirror may not) falls back to the release's own.
fetch() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  (cd "$work" && { apt-get source -qq --download-only "$1" >/dev/null 2>&1 ||
    apt-get source -qq --download-only "$1/$codename" >/dev/null; })
  (cd "$work" && dpkg-source --no-check --skip-patches -x "$(ls -t "$work"/"$1"_*.dsc | head -n1)" "$work/$1" >/dev/null)
  echo "$work/$1"
}

# Configures, builds and installs a CMake project in folder $1 with options after it. Imported
# headers come with -I, ahead of the old SDL headers in emscripten's own system folder.
cmake_build() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/_build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON "$@" >"$src/_configure.log" 2>&1 ||
    { tail -n 40 "$src/_configure.log" >&2; return 1; }
  cmake --build "$src/_build" -j "$jobs" >"$src/_build.log" 2>&1 || { tail -n 40 "$src/_build.log" >&2; return 1; }
  cmake --install "$src/_build" >/dev/null
}

step() { echo "build-web-deps: $* ($(date -u +%H:%M:%S))"; }

step zlib
dir=$(fetch zlib)
(cd "$dir" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)

step libpng
dir=$(fetch libpng1.6)
cmake_build "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_FRAMEWORK=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF \
  -DZLIB_ROOT="$prefix"

step libjpeg-turbo
dir=$(fetch libjpeg-turbo)
# Its word-size check comes back empty under emscripten: wasm32 is told here.
cmake_build "$dir" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
  -DCMAKE_SIZEOF_VOID_P=4 -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE

step libogg
dir=$(fetch libogg)
# Its type-size checks come back empty under emscripten: the fixed-width types are named here.
cmake_build "$dir" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
  -DSIZE16=int16_t -DUSIZE16=uint16_t -DSIZE32=int32_t -DUSIZE32=uint32_t -DSIZE64=int64_t -DUSIZE64=uint64_t \
  -DINCLUDE_INTTYPES_H=1 -DINCLUDE_STDINT_H=1 -DINCLUDE_SYS_TYPES_H=1 \
  -DHAVE_INT16_T=TRUE -DHAVE_UINT16_T=TRUE -DHAVE_U_INT16_T=TRUE -DHAVE_INT32_T=TRUE -DHAVE_UINT32_T=TRUE \
  -DHAVE_U_INT32_T=TRUE -DHAVE_INT64_T=TRUE -DHAVE_UINT64_T=TRUE -DHAVE_U_INT64_T=TRUE \
  -DINT16_SIZE=2 -DUINT16_SIZE=2 -DU_INT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 -DU_INT32_SIZE=4 \
  -DINT64_SIZE=8 -DUINT64_SIZE=8 -DU_INT64_SIZE=8 -DSHORT_SIZE=2 -DINT_SIZE=4 -DLONG_SIZE=4 -DLONG_LONG_SIZE=8

step libvorbis
dir=$(fetch libvorbis)
cmake_build "$dir" -DBUILD_TESTING=OFF -DINSTALL_CMAKE_PACKAGE_MODULE=ON

step freetype
dir=$(fetch freetype)
# Only what the game's fonts need; no harfbuzz, png, bzip2 or brotli. Its gzip support uses the
# zlib above (without it freetype compiles its own copy, whose names clash at link time).
cmake_build "$dir" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

step SDL2
dir=$(fetch libsdl2)
cmake_build "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

step SDL2_image
dir=$(fetch libsdl2-image)
cmake_build "$dir" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_INSTALL=ON

step SDL2_ttf
dir=$(fetch libsdl2-ttf)
# Without harfbuzz: the game lays its own glyphs out, and none of its seven languages needs shaping.
cmake_build "$dir" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON

step SDL2_mixer
dir=$(fetch libsdl2-mixer)
cmake_build "$dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON

rm -rf "$work"
touch "$cache/.complete"
step done
echo "$prefix" >&3
