#pragma once
// Actions one after the other. When one ends, the next starts in the same tick with the time the
// step had left, so a chain keeps time exactly; instant actions run as they are reached.
#include <vector>

#include "engine/action/Action.h"

namespace sprig {

class Sequence : public FiniteTimeAction {
public:
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // Null entries are left out (logged); an empty sequence ends at its first step.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    float getLeftover() const override { return leftover_; }
    void stop() override;
    Sequence* clone() const override;
    // Each action reversed, last first; null when one of them has no reverse.
    Sequence* reverse() const override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentRunning_ = false;
    float leftover_ = 0;
};

}  // namespace sprig
