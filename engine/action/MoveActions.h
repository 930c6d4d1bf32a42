#pragma once
// Moves. Each update adds the change of the move's own offset since its previous update to the
// node's current position, so moves running at once add up and a position set by other code in
// between is kept.
#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace sprig {

// What move-by and move-to share: adding a growing part of delta_ to the position.
class StackableMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    StackableMove(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;

private:
    Vec2 applied_;  // the part of delta_ already added to the position
};

class MoveBy : public StackableMove {
public:
    static MoveBy* create(float duration, Vec2 delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    using StackableMove::StackableMove;
};

// Moves from wherever the node is when it starts to `destination`.
class MoveTo : public StackableMove {
public:
    static MoveTo* create(float duration, Vec2 destination);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    MoveTo(float duration, Vec2 destination) : StackableMove(duration, Vec2::ZERO), destination_(destination) {}

    Vec2 destination_;
};

}  // namespace sprig
