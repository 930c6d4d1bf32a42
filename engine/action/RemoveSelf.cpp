/*
 * Detaches the running action's node from its parent, using the clean-up choice made at creation.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace sprig {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace sprig
