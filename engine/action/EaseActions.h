#pragma once
// Easings: they run an interval action on remapped time. The remapping keeps 0 at 0 and 1 at 1,
// so an eased move or turn still ends on exactly its full amount.
#include "engine/action/Action.h"

namespace sprig {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // The remapping itself, for normalised time t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);

    RefPtr<ActionInterval> inner_;
};

// t' = -(cos(pi t) - 1) / 2: slow at both ends.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);  // null inner: null, logged

    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;  // the inner action reversed, eased the same way

private:
    using ActionEase::ActionEase;
};

// t' = u^2 ((k + 1) u + k) + 1 with u = t - 1 and k = 1.70158: overshoots a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);  // null inner: null, logged

    float ease(float t) const override;
    EaseBackOut* clone() const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace sprig
