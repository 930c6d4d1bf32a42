#!/usr/bin/env bash
# Builds the third-party libraries of the browser build to WebAssembly from Debian's own source
# packages, into build/web/deps/prefix. Each library is built once: a stamp file records it, so a
# second run costs nothing. Only the parts the game uses are compiled (PNG through stb_image,
# Ogg and MP3 through SDL_mixer's built-in decoders, FreeType with our zlib and no other codec).
#   usage: scripts/web_thirdparty.sh BUILD_DIR   (environment: JOBS, EM_CONFIG)
set -euo pipefail
build=$(realpath -m "${1:?build folder}")
jobs=${JOBS:-4}
src=$build/deps/src
work=$build/deps/build
prefix=$build/deps/prefix
mkdir -p "$src" "$work" "$prefix"

# Fetches a Debian source package into $src once. The newest version may have left the archive
# mirror (security updates move), so every version the package lists know of is tried in turn.
fetch() {
  local name=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -n 1)
  if [ -z "$dir" ]; then
    local versions
    versions=$(apt-cache showsrc "$name" | awk '/^Version:/ {print $2}' | sort -Vr -u)
    (cd "$src" && apt-get source -qq "$name" >/dev/null 2>&1) || for v in $versions; do
      (cd "$src" && apt-get source -qq "$name=$v" >/dev/null 2>&1) && break
    done
    dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -n 1)
    [ -n "$dir" ] || { echo "could not fetch the source package $name" >&2; exit 1; }
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project unless its stamp says it is done.
build_cmake() {
  local name=$1 source=$2; shift 2
  local stamp=$work/$name.done
  [ -f "$stamp" ] && return 0
  echo "web: building $name"
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$source" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  touch "$stamp"
}

zlib=$(fetch zlib 'zlib-*')
png=$(fetch libpng1.6 'libpng1.6-*')
sdl=$(fetch libsdl2 'libsdl2-2*')
image=$(fetch libsdl2-image 'libsdl2-image-*')
mixer=$(fetch libsdl2-mixer 'libsdl2-mixer-*')
freetype=$(fetch freetype 'freetype-*')
ttf=$(fetch libsdl2-ttf 'libsdl2-ttf-*')
box2d=$(fetch box2d 'box2d-*')
tinyxml2=$(fetch tinyxml2 'tinyxml2-*')

# zlib's CMake file wants Windows resources that Debian's source leaves out: its few C files
# are compiled as they are.
if [ ! -f "$work/zlib.done" ]; then
  echo "web: building zlib"
  mkdir -p "$work/zlib" "$prefix/lib" "$prefix/include"
  printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil | xargs -P "$jobs" -I{} emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib/{}.c" -o "$work/zlib/{}.o"
  emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
  cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
  touch "$work/zlib.done"
fi
build_cmake libpng "$png" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON
build_cmake SDL2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_DISKAUDIO=OFF -DSDL_OPENGL=OFF
build_cmake SDL2_image "$image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_cmake SDL2_mixer "$mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build_cmake freetype "$freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake SDL2_ttf "$ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build_cmake box2d "$box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_cmake tinyxml2 "$tinyxml2" -Dtinyxml2_BUILD_TESTING=OFF
