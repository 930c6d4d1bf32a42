/*
 * Creates autoreleased waits; the base constructor raises a negative duration to zero.
 */
#include "engine/action/DelayTime.h"

namespace sprig {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

}  // namespace sprig
