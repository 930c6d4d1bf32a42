#pragma once
#include "engine/action/Action.h"

namespace sprig {

// Waits; mostly a pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }

private:
    using ActionInterval::ActionInterval;
};

}  // namespace sprig
