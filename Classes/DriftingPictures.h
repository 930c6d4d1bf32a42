#pragma once
// Pictures that cross a scene on their own: clouds through a sky, targets falling through water.
// Their places come from the game's lrand48() stream, one number per picture even where there is
// no room to vary, so that the pictures come in the same order on every screen.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

// A place along one axis for a picture `size` points long on a stretch `extent` points long: its
// centre at least half its size from both ends, or half its size from the start where there is
// no room for more.
float drawnPlace(float extent, float size);

enum class CloudHeading { kLeftward, kRightward };

// One of the three clouds at a drawn height, just off the side it comes from, added to `parent`
// at `z` with `tag` and flying to just past the far visible edge in `crossing` seconds; then
// `arrived` gets it.
sprig::Sprite* spawnCloud(sprig::Node& parent, int z, int tag, CloudHeading heading, float crossing,
                          const std::function<void(sprig::Node*)>& arrived);

// Lets go of a picture whose flight is over.
void forgetPicture(std::vector<sprig::RefPtr<sprig::Sprite>>& pictures, const sprig::Node* picture);
