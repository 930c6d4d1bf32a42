/*
 * Mirrors Box2D's contact callbacks in a list: a beginning contact is appended, and its end erases
 * one record with equal fixtures.
 */
#include "Physics/MyContactListener.h"

#include <algorithm>

void MyContactListener::BeginContact(b2Contact* contact) {
    contacts_.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact ending{contact->GetFixtureA(), contact->GetFixtureB()};
    const auto found = std::find(contacts_.begin(), contacts_.end(), ending);
    if (found != contacts_.end()) contacts_.erase(found);
}
