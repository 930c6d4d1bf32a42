#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's Emscripten and Chromium, access to
# Debian's source packages (the third-party libraries are compiled to WebAssembly from them), and
# the pinned npm package that drives Chromium. Skips whatever is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium dpkg-dev xz-utils python3)
# A node from another packager will do.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

# Source packages come from the same archive and suites as the binary ones.
src_list=/etc/apt/sources.list.d/letterbloom-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$src_list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo[@]}" tee "${src_list%.sources}.list" >/dev/null
  fi
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
  echo "Installing: ${missing[*]:-(source package lists only)}"
  "${sudo[@]}" apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
