/*
 * Wraps functions as autoreleased instant actions; the node variant passes on the target it is
 * running on.
 */
#include "engine/action/CallbackActions.h"

namespace sprig {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc(std::move(callback));
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so it is skipped.
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new CallFuncN(std::move(callback));
    action->autorelease();
    return action;
}

void CallFuncN::execute() {
    if (callback_) callback_(target_);
}

}  // namespace sprig
