#pragma once
// Pieces the three grown-ups pages share: their font, picture buttons and corner placement.
#include "PictureButton.h"
#include "engine/scene/Menu.h"

extern const char* const kGrownUpsFont;

// The settings and credits pages' backdrop, at z 0: a clear tint over the window, the picker's
// background, and the blank button enlarged in the middle.
void addGrownUpsBackdrop(sprig::Node& layer);

// Centres an item so that its top-left corner lies 5 points in from the visible top-left corner.
void placeInTopLeftCorner(sprig::MenuItem* item);
