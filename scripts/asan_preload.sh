#!/usr/bin/env bash
# What sanitizer runs of GL programs preload: the ASan runtime, then Mesa's drivers. Mesa leaks a
# little when its drivers unload, in frames no suppression can match; kept loaded, LeakSanitizer
# sees only our own memory.
preload="$(g++ -print-file-name=libasan.so)"
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
           /usr/lib/x86_64-linux-gnu/libGLESv2.so.2; do
  [ -e "$lib" ] && preload="$preload $lib"
done
echo "$preload"
