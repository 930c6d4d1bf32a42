/*
 * Turns a printf pattern and a list of numbers into picture paths, and those into a timed
 * animation whose frames follow the list's order.
 */
#include "FrameFiles.h"

#include <cstdio>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"

std::vector<std::string> numberedFiles(const char* pattern, const std::vector<int>& numbers) {
    std::vector<std::string> paths;
    for (const int n : numbers) {
        char path[256];
        // The pattern must take exactly one int; a path longer than 255 characters is cut off.
        std::snprintf(path, sizeof path, pattern, n);
        paths.emplace_back(path);
    }
    return paths;
}

sprig::Animate* fileAnimation(const char* pattern, const std::vector<int>& numbers, float delay) {
    sprig::Animation* animation = sprig::Animation::createWithFiles(numberedFiles(pattern, numbers), delay);
    animation->setRestoreOriginalFrame(true);
    return sprig::Animate::create(animation);
}
