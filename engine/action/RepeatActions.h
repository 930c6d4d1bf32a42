#pragma once
// Repetition. Each round starts afresh (start values read again) in the same tick as the end of
// the previous one, with the time that tick had left.
#include "engine/action/Action.h"

namespace sprig {

// Runs the action `times` times; zero (or fewer) times ends at the first step without running it.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, int times);  // null action: null, logged

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return rounds_ >= times_; }
    float getLeftover() const override { return leftover_; }
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;  // null when the action has no reverse

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned rounds_ = 0;
    bool actionRunning_ = false;
    float leftover_ = 0;
};

// Runs the action again each time it ends, until stopped. An action that takes no time runs once
// per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);  // null action: null, logged

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : action_(action) {}

    RefPtr<FiniteTimeAction> action_;
};

}  // namespace sprig
