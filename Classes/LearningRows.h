#pragma once
// The grown-ups page's "Learning" group: a heading and one row per learning mode. Each row is a
// picture button that steps its setting on to the next value (round to the first) and a caption
// that says the current value in words; a tap on the caption does what its button does.
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

struct LearningRows {
    sprig::Label* heading = nullptr;
    std::vector<sprig::MenuItem*> buttons;   // letter voice, letter case, the word; tags from `firstTag`
    std::vector<sprig::MenuItem*> captions;  // in the same order, with the same tags
};

// Captions are laid out left-aligned in a box `captionWidth` wide, in the page's font and size.
LearningRows makeLearningRows(int firstTag, float captionWidth, float captionFontSize);
