#pragma once
// Call-backs as steps of a sequence. They run from inside the action update and may stop their
// node's actions, run new ones, or remove the node from its parent: the node stays alive until
// the call returns, and the stopped actions do nothing more.
#include <functional>

#include "engine/action/Action.h"

namespace sprig {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

    CallFunc* clone() const override { return create(callback_); }
    // A call has no direction: a reversed sequence makes the same call at the mirrored point.
    CallFunc* reverse() const override { return clone(); }

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}

    std::function<void()> callback_;
};

// Calls with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

    CallFuncN* clone() const override { return create(callback_); }
    CallFuncN* reverse() const override { return clone(); }

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}

    std::function<void(Node*)> callback_;
};

}  // namespace sprig
