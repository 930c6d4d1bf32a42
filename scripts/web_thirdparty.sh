#!/usr/bin/env bash
# Builds the third-party libraries of the browser build to WebAssembly from Debian's own source
# packages, into build/web/deps/prefix. Each library is built once: a stamp file records it, so a
# second run costs nothing. Only the parts the game uses are compiled (PNG through stb_image,
# Ogg and MP3 through SDL_mixer's built-in decoders, FreeType for TrueType fonts alone).
# They are compiled file by file with their own fixed configuration for Emscripten: a CMake
# configure step runs hundreds of test compiles, which cost more than the libraries themselves.
#   usage: scripts/web_thirdparty.sh BUILD_DIR   (environment: JOBS, EM_CONFIG)
set -euo pipefail
build=$(realpath -m "${1:?build folder}")
jobs=${JOBS:-4}
src=$build/deps/src
work=$build/deps/build
prefix=$build/deps/prefix
mkdir -p "$src" "$work" "$prefix/lib" "$prefix/include"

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

# The upstream version in a source folder's name: libsdl2-2.26.5+dfsg gives 2.26.5.
version_of() {
  local name=${1##*/}
  name=${name#"$2"}
  echo "${name%%[+-]*}"
}

# Compiles C or C++ files (relative to SOURCE) into prefix/lib/libNAME.a unless its stamp says it
# is done.   compile NAME SOURCE "FLAGS" FILE...
compile() {
  local name=$1 source=$2 flags=$3; shift 3
  local stamp=$work/$name.done objects=$work/$name
  [ -f "$stamp" ] && return 0
  echo "web: building $name"
  rm -rf "$objects"
  mkdir -p "$objects"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f={}; compiler=emcc; case $f in *.cpp) compiler=em++;; esac
     $compiler -O2 -w '"$flags"' -c "'"$source"'/$f" -o "'"$objects"'/$(echo "$f" | tr / _).o"' ||
    { echo "web: $name did not compile" >&2; exit 1; }
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$objects"/*.o
  touch "$stamp"
}

# A CMake package file for a library built by compile(), so that find_package() finds it.
#   package NAME VERSION "INCLUDE_DIRS" "LINKED_TARGETS" [TARGET]
package() {
  local name=$1 version=$2 includes=$3 links=$4 target=${5:-$1::$1}
  local dir=$prefix/lib/cmake/$name
  mkdir -p "$dir"
  cat >"$dir/${name}Config.cmake.new" <<CMAKE
if(NOT TARGET $target)
  add_library($target STATIC IMPORTED)
  set_target_properties($target PROPERTIES IMPORTED_LOCATION "$prefix/lib/lib$name.a"
    INTERFACE_INCLUDE_DIRECTORIES "$includes" INTERFACE_LINK_LIBRARIES "$links")
endif()
set(${name}_FOUND TRUE)
CMAKE
  cat >"$dir/${name}ConfigVersion.cmake.new" <<CMAKE
set(PACKAGE_VERSION "$version")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL "${version%%.*}")
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CMAKE
  for file in "$dir"/*.new; do keep_unless_changed "$file" "${file%.new}"; done
}

# Moves NEW over OLD only when they differ: an unchanged file keeps its time, so that the game's
# build neither configures nor compiles again.
keep_unless_changed() {
  if cmp -s "$1" "$2"; then rm "$1"; else mv "$1" "$2"; fi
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

compile z "$zlib" "-DHAVE_UNISTD_H -DHAVE_STDARG_H" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c \
  gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
cp -u "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

cp -u "$png/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
cp -u "$png/png.h" "$png/pngconf.h" "$prefix/include/"
compile png16 "$png" "-I$prefix/include -DPNG_ARM_NEON_OPT=0" png.c pngerror.c pngget.c pngmem.c pngpread.c \
  pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
[ -e "$prefix/lib/libpng.a" ] || ln -s libpng16.a "$prefix/lib/libpng.a"

# SDL2 with its own configuration for Emscripten (include/SDL_config_emscripten.h): the browser's
# video, audio, timers and files; dummy sensors, no threads.
mkdir -p "$prefix/include/SDL2"
cp -u "$sdl"/include/*.h "$prefix/include/SDL2/"
compile SDL2 "$sdl/src" "-I$sdl/include -idirafter $sdl/src/video/khronos" \
  SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c SDL_utils.c \
  atomic/SDL_atomic.c atomic/SDL_spinlock.c \
  audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c \
  audio/SDL_wave.c audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c audio/emscripten/SDL_emscriptenaudio.c \
  cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c \
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c \
  events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c events/SDL_mouse.c events/SDL_quit.c \
  events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c events/imKStoUCS.c \
  file/SDL_rwops.c filesystem/emscripten/SDL_sysfilesystem.c haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c \
  hidapi/SDL_hidapi.c joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c \
  joystick/emscripten/SDL_sysjoystick.c loadso/dlopen/SDL_sysloadso.c locale/SDL_locale.c \
  locale/emscripten/SDL_syslocale.c misc/SDL_url.c misc/emscripten/SDL_sysurl.c power/SDL_power.c \
  power/emscripten/SDL_syspower.c render/SDL_d3dmath.c render/SDL_render.c render/SDL_yuv_sw.c \
  render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c render/software/SDL_blendfillrect.c \
  render/software/SDL_blendline.c render/software/SDL_blendpoint.c render/software/SDL_drawline.c \
  render/software/SDL_drawpoint.c render/software/SDL_render_sw.c render/software/SDL_rotate.c \
  render/software/SDL_triangle.c sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c \
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c \
  stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c \
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c \
  thread/generic/SDL_systhread.c thread/generic/SDL_systls.c timer/SDL_timer.c timer/unix/SDL_systimer.c \
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c \
  video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c \
  video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c \
  video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_vulkan_utils.c \
  video/SDL_yuv.c video/dummy/SDL_nullevents.c video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c \
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c \
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c \
  video/emscripten/SDL_emscriptenvideo.c video/yuv2rgb/yuv_rgb.c
package SDL2 "$(version_of "$sdl" libsdl2-)" "$prefix/include;$prefix/include/SDL2" "" SDL2::SDL2

sdl_flags="-I$prefix/include/SDL2"
cp -u "$image/SDL_image.h" "$prefix/include/SDL2/"
compile SDL2_image "$image" "$sdl_flags -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=0" \
  IMG.c IMG_WIC.c IMG_avif.c IMG_bmp.c IMG_gif.c IMG_jpg.c IMG_jxl.c IMG_lbm.c IMG_pcx.c IMG_png.c IMG_pnm.c \
  IMG_qoi.c IMG_stb.c IMG_svg.c IMG_tga.c IMG_tif.c IMG_webp.c IMG_xcf.c IMG_xpm.c IMG_xv.c IMG_xxx.c
package SDL2_image "$(version_of "$image" libsdl2-image-)" "$prefix/include/SDL2" SDL2::SDL2

cp -u "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"
compile SDL2_mixer "$mixer/src" \
  "$sdl_flags -I$mixer/include -I$mixer/src -I$mixer/src/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_MP3_DRMP3" \
  effect_position.c effect_stereoreverse.c effects_internal.c mixer.c music.c utils.c codecs/load_aiff.c \
  codecs/load_voc.c codecs/mp3utils.c codecs/music_cmd.c codecs/music_drflac.c codecs/music_drmp3.c \
  codecs/music_flac.c codecs/music_fluidsynth.c codecs/music_modplug.c codecs/music_mpg123.c \
  codecs/music_nativemidi.c codecs/music_ogg.c codecs/music_ogg_stb.c codecs/music_opus.c codecs/music_timidity.c \
  codecs/music_wav.c codecs/music_xmp.c
package SDL2_mixer "$(version_of "$mixer" libsdl2-mixer-)" "$prefix/include/SDL2" SDL2::SDL2

# FreeType with the modules TrueType fonts need, registered by a module list of our own, and
# our zlib for compressed fonts.
mkdir -p "$prefix/include/freetype2" "$work/freetype-modules/freetype/config"
cp -ru "$freetype"/include/* "$prefix/include/freetype2/"
cat >"$work/freetype-modules/freetype/config/ftmodule.h.new" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
keep_unless_changed "$work/freetype-modules/freetype/config/ftmodule.h.new" "$work/freetype-modules/freetype/config/ftmodule.h"
compile freetype "$freetype/src" \
  "-DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I$work/freetype-modules -I$freetype/include -I$prefix/include" \
  gzip/ftgzip.c base/ftbase.c base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbitmap.c base/ftglyph.c base/ftbbox.c \
  base/ftstroke.c base/ftsynth.c base/ftmm.c truetype/truetype.c sfnt/sfnt.c smooth/smooth.c autofit/autofit.c \
  psnames/psnames.c

cp -u "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"
compile SDL2_ttf "$ttf" "$sdl_flags -I$prefix/include/freetype2" SDL_ttf.c
package SDL2_ttf "$(version_of "$ttf" libsdl2-ttf-)" "$prefix/include/SDL2" "SDL2::SDL2;$prefix/lib/libfreetype.a;$prefix/lib/libz.a"

mkdir -p "$prefix/include/box2d"
cp -u "$box2d"/include/box2d/*.h "$prefix/include/box2d/"
compile box2d "$box2d/src" "-std=c++17 -I$box2d/include -I$box2d/src" \
  $(cd "$box2d/src" && find . -name '*.cpp' | sed 's|^\./||' | sort)
package box2d "$(version_of "$box2d" box2d-)" "$prefix/include" "" box2d::box2d

cp -u "$tinyxml2/tinyxml2.h" "$prefix/include/"
compile tinyxml2 "$tinyxml2" "-std=c++17" tinyxml2.cpp
package tinyxml2 "$(version_of "$tinyxml2" tinyxml2-)" "$prefix/include" "" tinyxml2::tinyxml2
