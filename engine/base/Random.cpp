#include "engine/base/Random.h"

#include <stdlib.h>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace sprig {

namespace {
bool g_seeded = false;
uint64_t g_state = 0;

// splitmix64: small, fast and good enough for shuffling menus and picking tunes.
uint64_t next() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

#ifdef __EMSCRIPTEN__
// The browser's C library has no arc4random; its entropy source (the page's crypto) serves.
uint32_t unpredictable() {
    uint32_t value = 0;
    getentropy(&value, sizeof value);
    return value;
}
#else
uint32_t unpredictable() { return ::arc4random(); }
#endif
}  // namespace

uint32_t arc4random() { return g_seeded ? static_cast<uint32_t>(next() >> 32) : unpredictable(); }

void seedArc4random(uint64_t seed) {
    g_seeded = true;
    g_state = seed;
}

void unseedArc4random() { g_seeded = false; }

}  // namespace sprig
