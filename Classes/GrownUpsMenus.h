#pragma once
// Pieces the three grown-ups pages share: their font, picture buttons and corner placement.
#include "PictureButton.h"
#include "engine/scene/Menu.h"

extern const char* const kGrownUpsFont;

// Centres an item so that its top-left corner lies 5 points in from the visible top-left corner.
void placeInTopLeftCorner(sprig::MenuItem* item);
