# Sourced by the browser-build scripts: an Emscripten config of the build's own, because Debian's
# config freezes its (empty) system cache. The copy lets the first compile fill a cache inside
# the build folder.
web_env() {
  local build
  build=$(realpath -m "$1")
  mkdir -p "$build/emscripten/cache"
  if [ ! -f "$build/emscripten/config" ]; then
    { cat /usr/share/emscripten/.emscripten; echo
      echo "FROZEN_CACHE = False"
      echo "CACHE = '$build/emscripten/cache'"; } >"$build/emscripten/config"
  fi
  export EM_CONFIG=$build/emscripten/config
  # Emscripten's JavaScript tools need Debian's node modules (acorn), which a node from
  # another packager does not look for.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}
