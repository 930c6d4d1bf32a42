#pragma once
// Which body a finger takes. Scenes differ in two ways, and each states both: which bodies count
// (the drag pattern's bodies that carry a sprite, by their first fixture; or every body but the
// fence, by any fixture) and, where several lie under the finger, whether the first or the last
// hit wins. The world's body list runs newest first, so the last hit is the oldest body.
#include <box2d/box2d.h>

#include <functional>

namespace physics {

enum class Tested { kSpriteBodies, kAllButFence };
enum class Pick { kFirstHit, kLastHit };

struct GrabPolicy {
    Tested tested;
    Pick pick;
};

// The drag pattern's own choice.
constexpr GrabPolicy kFirstSpriteBody{Tested::kSpriteBodies, Pick::kFirstHit};
// The oldest body under the finger, of all but the fence.
constexpr GrabPolicy kLastBodyButFence{Tested::kAllButFence, Pick::kLastHit};

// Calls `visit` with each body under `point` (metres) in list order until it returns false.
// `fence` is never tested.
void forEachBodyUnder(b2World& world, b2Vec2 point, Tested tested, const b2Body* fence,
                      const std::function<bool(b2Body*)>& visit);

// The body the policy picks, or null when none lies under the point.
b2Body* bodyUnder(b2World& world, b2Vec2 point, GrabPolicy policy, const b2Body* fence);

}  // namespace physics
