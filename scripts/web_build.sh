#!/usr/bin/env bash
# The browser build: the third-party libraries (once), the game compiled to WebAssembly, the
# resources as one data package, and the page around them, all in out/web/.
#   usage: scripts/web_build.sh   (environment: JOBS; Resources/ must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/web
out=$root/out/web
jobs=${JOBS:-4}
. scripts/web_env.sh
web_env "$build"

JOBS=$jobs scripts/web_thirdparty.sh "$build"
prefix=$build/deps/prefix

echo "web: building the game"
emcmake cmake -S . -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DLB_BUILD_TESTS=OFF -DLB_BUILD_BENCH=OFF \
  -DLB_BUILD_ASSETS=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$build/game.log" 2>&1 ||
  { tail -30 "$build/game.log" >&2; exit 1; }
cmake --build "$build/game" -j "$jobs" --target letterbloom_web

mkdir -p "$out"
cp "$build/game/app/web/letterbloom.js" "$build/game/app/web/letterbloom.wasm" "$out/"

echo "web: packing the resources"
# The tunes are most of the download: the web copy has them at 64 kbit/s, each encoded once and
# kept by its source's checksum. Every other file is the desktop's own (hard links).
resources=$build/resources
rm -rf "$resources"
cp -al Resources "$resources"
mkdir -p "$build/tunes"
while IFS= read -r -d '' tune; do
  kept=$build/tunes/$(sha1sum <"Resources/$tune" | cut -c1-40).mp3
  [ -f "$kept" ] || lame --quiet --mp3input -b 64 -m m "Resources/$tune" "$kept"
  rm "$resources/$tune"
  cp "$kept" "$resources/$tune"
done < <(cd Resources && find . -name '*.mp3' -print0)
# (The packager's reminder to link with FORCE_FILESYSTEM, which the program does, is left out.)
python3 /usr/share/emscripten/tools/file_packager.py "$out/letterbloom.data" --preload "$resources@/Resources" \
  --exclude '.*' --js-output="$out/letterbloom-data.js" --no-node >"$build/packager.log" 2>&1 ||
  { cat "$build/packager.log" >&2; exit 1; }

cp app/web/index.html app/web/page.js app/web/manifest.webmanifest "$out/"
for size in 192 512; do
  rsvg-convert -w $size -h $size assets/images/abcbutton.svg -o "$out/icon-$size.png"
done

# The service worker keeps exactly this build: its version is the files' own checksum.
files=(index.html page.js manifest.webmanifest icon-192.png icon-512.png letterbloom-data.js letterbloom.data
       letterbloom.js letterbloom.wasm)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list='"./"'
for f in "${files[@]}"; do list+=",\"$f\""; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" app/web/sw.js >"$out/sw.js"
echo "web: out/web is ready ($(du -sh "$out" | cut -f1))"
