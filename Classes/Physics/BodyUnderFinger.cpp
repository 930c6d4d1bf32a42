/*
 * Walks the world's body list and tests each body against a point; bodyUnder builds its choice on
 * that walk.
 */
#include "Physics/BodyUnderFinger.h"

#include "Physics/Box2DCompat.h"

namespace physics {

namespace {
bool isUnder(b2Body* body, b2Vec2 point, Tested tested) {
    if (tested == Tested::kSpriteBodies) {
        const b2Fixture* first = body->GetFixtureList();
        return spriteOf(body) && first && first->GetShape()->TestPoint(body->GetTransform(), point);
    }
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture->TestPoint(point)) return true;
    return false;
}
}  // namespace

void forEachBodyUnder(b2World& world, b2Vec2 point, Tested tested, const b2Body* fence,
                      const std::function<bool(b2Body*)>& visit) {
    // The next body is read from this one after the visit, so visit must not destroy the body it
    // is given.
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body == fence || !isUnder(body, point, tested)) continue;
        if (!visit(body)) return;
    }
}

b2Body* bodyUnder(b2World& world, b2Vec2 point, GrabPolicy policy, const b2Body* fence) {
    b2Body* picked = nullptr;
    forEachBodyUnder(world, point, policy.tested, fence, [&](b2Body* body) {
        picked = body;
        // True keeps the walk going and lets a later hit replace picked. With hits A, then B,
        // kFirstHit gives A and kLastHit gives B.
        return policy.pick == Pick::kLastHit;
    });
    return picked;
}

}  // namespace physics
