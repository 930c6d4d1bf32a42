#pragma once
// Pieces the three grown-ups pages share: their font and their pressable picture buttons.
#include "engine/scene/Menu.h"

extern const char* const kGrownUpsFont;

// A picture button whose pressed look is the same picture dimmed to opacity 200.
sprig::MenuItemSprite* dimmingImageItem(const char* path, sprig::MenuItem::Callback callback);

// Centres an item so that its top-left corner lies 5 points in from the visible top-left corner.
void placeInTopLeftCorner(sprig::MenuItem* item);
