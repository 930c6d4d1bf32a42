#pragma once
// Base classes of timed and instant actions. An action acts on one target node; the action
// manager steps it once per tick with the frame's delta time.
#include "engine/base/Ref.h"

namespace sprig {

class Node;

class Action : public Ref {
public:
    // Called when the action is run on a node; reads its start values now.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of the action's own time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    // A fresh copy, not yet started (sequences and repeats restart their children through it).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // borrowed: the manager keeps the target alive while it steps it
    int tag_ = -1;
};

// An action with a duration. update(t) receives normalised time in [0, 1].
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual FiniteTimeAction* reverse() const = 0;
    FiniteTimeAction* clone() const override = 0;
    virtual void update(float t) = 0;

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    bool initWithDuration(float duration);
    float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override { update(1); done_ = true; }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); done_ = false; }

private:
    bool done_ = false;
};

}  // namespace sprig
