#pragma once
// The touching fixture pairs of a world, kept in the order their contacts began, for scenes that
// look for pairs of interest after each step.
#include <box2d/box2d.h>

#include <vector>

// One contact's fixtures as Box2D reports them. (a, b) and (b, a) are different records.
struct MyContact {
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
    bool operator==(const MyContact& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

class MyContactListener : public b2ContactListener {
public:
    ~MyContactListener() override = default;
    void BeginContact(b2Contact* contact) override;
    // Removes the first record equal to the ending contact's pair, keeping the others in order.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // Read after the step, never during it.
    const std::vector<MyContact>& contacts() const { return contacts_; }

private:
    std::vector<MyContact> contacts_;
};
