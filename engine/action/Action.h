#pragma once
// Base classes of timed and instant actions. An action acts on one target node; the action
// manager steps it once per tick with the frame's delta time.
#include "engine/base/Ref.h"

namespace sprig {

class Node;

// Sums of 1/60 s steps in floats land a hair below round durations; an action counts as ended
// when it is this close, so that such an end is not pushed one frame late.
constexpr float kActionEndTolerance = 1e-5f;

class Action : public Ref {
public:
    // Called when the action is run on a node (and when a repeat restarts it); reads its start
    // values now.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds of the action's own time. dt may be slightly negative when a
    // sequence or repeat hands over the time by which the previous step overran its end.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends or is removed; it leaves its target.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy, not yet started.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    // Composites step children that may run call-backs; a call-back may stop (or even restart)
    // the composite, after which it must not touch its old state. Take a ticket before stepping
    // a child and give up when it is no longer current.
    unsigned runTicket() const { return runs_; }
    bool isStillRunning(unsigned ticket) const { return target_ && runs_ == ticket; }

    Node* target_ = nullptr;  // borrowed: the manager keeps the target alive while it steps it

private:
    int tag_ = -1;
    unsigned runs_ = 0;
};

// An action that ends by itself.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Once done: the part of the last step's time that came after the end (a hair below zero
    // when the end was reached within kActionEndTolerance). Sequences and repeats hand it to
    // what comes next, so that chained actions keep time exactly.
    virtual float getLeftover() const = 0;
    // The opposite action, not yet started; null (and a log line) for actions without one.
    virtual FiniteTimeAction* reverse() const;
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

// Spreads a change over its duration. update(t) receives normalised time, 0 at the start and 1
// at the end; eased time may stray outside [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kActionEndTolerance >= duration_; }
    float getLeftover() const override { return elapsed_ - duration_; }
    ActionInterval* clone() const override = 0;
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration);
    // Normalised time: clamped to [0, 1], and exactly 1 once the action is done.
    float progress() const;

    float elapsed_ = 0;
};

// Does its work once, at its first step, and takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getLeftover() const override { return leftover_; }

protected:
    // May stop the action, or remove or destroy its target's parent chain: the caller touches
    // nothing afterwards.
    virtual void execute() = 0;

private:
    bool done_ = false;
    float leftover_ = 0;
};

}  // namespace sprig
