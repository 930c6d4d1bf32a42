#pragma once
// Opacity changes, set from the opacity the node has when the fade starts.
#include "engine/action/Action.h"

namespace sprig {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float duration, unsigned char opacity) : ActionInterval(duration), end_(opacity) {}

private:
    unsigned char end_;
    float start_ = 255;
};

// To full opacity; the reverse fades out.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To opacity 0; the reverse fades in.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace sprig
