/*
 * Sends clouds across a scene and helps the holder of drifting pictures let go of them. spawnCloud
 * draws a picture and then a height from lrand48(), starts the flight and leaves its end to the
 * caller's callback; forgetPicture finds a held picture by its pointer.
 */
#include "DriftingPictures.h"

#include <stdlib.h>

#include <algorithm>
#include <string>

#include "VisibleRect.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {
const char* const kClouds[] = {"letters/images/a_cloud1", "letters/images/a_cloud2", "letters/images/a_cloud3"};
}  // namespace

// The number is drawn before the range is checked, so the stream moves on by one either way.
// Extent 320 and size 100 give a range of 220 and places from 50 to 269; extent 80 gives a
// negative range and the place 50.
float drawnPlace(float extent, float size) {
    const int range = static_cast<int>(extent - size * 0.5f - size * 0.5f);
    const long drawn = lrand48();
    return static_cast<float>((range > 0 ? drawn % range : 0) + static_cast<int>(size * 0.5f));
}

Sprite* spawnCloud(Node& parent, int z, int tag, CloudHeading heading, float crossing,
                   const std::function<void(Node*)>& arrived) {
    // This draw must stay ahead of the one in drawnPlace, or the same stream would give other
    // clouds at other heights.
    Sprite* cloud = Sprite::create(std::string(kClouds[lrand48() % 3]) + ".png");
    const Size visible = Director::getInstance().getVisibleSize();
    const Size size = cloud->getContentSize();
    const float y = drawnPlace(visible.height, size.height);

    const bool leftward = heading == CloudHeading::kLeftward;
    cloud->setPosition({leftward ? visible.width + size.width : -size.width, y});
    parent.addChild(cloud, z);
    const Vec2 end{leftward ? VisibleRect::left().x - size.width / 3 : VisibleRect::right().x + size.width / 3, y};
    cloud->runAction(Sequence::create(MoveTo::create(crossing, end), CallFuncN::create(arrived)));
    cloud->setTag(tag);
    return cloud;
}

void forgetPicture(std::vector<RefPtr<Sprite>>& pictures, const Node* picture) {
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [picture](const RefPtr<Sprite>& held) { return held.get() == picture; }),
                   pictures.end());
}
