#!/usr/bin/env bash
# The Debian package as a family would get it: builds it, installs it on this machine with dpkg,
# plays a short headless replay with the installed copy, and removes it again. Run as root (CI).
set -euo pipefail
cd "$(dirname "$0")/.."

make package
deb=$(ls build/release/package/letterbloom_*.deb)
work=$(mktemp -d)
remove() {
  dpkg -r letterbloom >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap remove EXIT

dpkg -i "$deb"
# The installed copy finds its own resources: nothing points it at the build's.
unset LETTERBLOOM_RESOURCES
letterbloom --version
printf 'wait 5\ntap 240 160\nwait 1\n' >"$work/tour.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy letterbloom --headless --window 240x160 \
  --replay "$work/tour.txt" --trace "$work/tour.jsonl" --data-dir "$work/data"
grep -q '"text":"Resources from /usr/bin/../share/letterbloom"' "$work/tour.jsonl"
grep -q '"ev":"scene","name":"letterScene"' "$work/tour.jsonl"

dpkg -r letterbloom
if [ -e /usr/bin/letterbloom ] || [ -e /usr/share/letterbloom ]; then
  echo "package_check: the package left files behind" >&2
  exit 1
fi
echo "package_check: installed, played and removed $(basename "$deb")"
