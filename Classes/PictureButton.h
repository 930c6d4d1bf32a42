#pragma once
// The game's picture buttons: pressed, the same picture dimmed.
#include "engine/scene/Menu.h"

// `mirrored` flips the picture left to right (the next button is the previous one, mirrored).
sprig::MenuItemSprite* dimmingImageItem(const char* path, sprig::MenuItem::Callback callback, bool mirrored = false);
