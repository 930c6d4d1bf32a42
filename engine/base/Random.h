#pragma once
// arc4random() as the game uses it, with a source a scripted run can seed for repeatable play.
// lrand48() is left to the C library: the game never seeds it.
#include <cstdint>

namespace sprig {

uint32_t arc4random();
// Seeds the source; from then on arc4random() repeats the same sequence for the same seed.
void seedArc4random(uint64_t seed);
// Back to the system's unpredictable source.
void unseedArc4random();

}  // namespace sprig
