/*
 * Objects delete themselves when their last reference goes, and the shared pool postpones such
 * releases until drain().
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace sprig {

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> pending;
        // Swapped out first, because a release can run a destructor that autoreleases more, and
        // growing the vector being walked would invalidate the loop.
        pending.swap(objects_);
        for (Ref* object : pending) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    for (const Ref* pending : objects_)
        if (pending == object) return true;
    return false;
}

}  // namespace sprig
