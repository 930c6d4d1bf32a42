#pragma once
// Rotations, in degrees clockwise. They set both angles of the node (rotation X and rotation Y)
// from their start values, so the one added later wins where two run at once.
#include "engine/action/Action.h"

namespace sprig {

// Turns the shortest way to `angle`. The start angle is first brought into (-360, 360).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle) { return create(duration, angle, angle); }
    static RotateTo* create(float duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    RotateTo(float duration, float angleX, float angleY);

    float endX_, endY_;
    float startX_ = 0, startY_ = 0;
    float turnX_ = 0, turnY_ = 0;
};

// Adds `angle` to both angles; the two-angle form adds angleX to rotation X and angleY to
// rotation Y, which slants the node when they differ.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle) { return create(duration, angle, angle); }
    static RotateBy* create(float duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float angleX, float angleY);

    float angleX_, angleY_;
    float startX_ = 0, startY_ = 0;
};

}  // namespace sprig
