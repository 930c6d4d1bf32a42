#pragma once
// Frame animations drawn from numbered picture files, as the scenes' animations are.
#include <string>
#include <vector>

namespace sprig {
class Animate;
}

// "letters/airoplanescene/a_rat%d.png" and the like, for the listed numbers.
std::vector<std::string> numberedFiles(const char* pattern, const std::vector<int>& numbers);
// One frame a file, `delay` seconds each, putting back the sprite's first picture when it ends.
sprig::Animate* fileAnimation(const char* pattern, const std::vector<int>& numbers, float delay);
