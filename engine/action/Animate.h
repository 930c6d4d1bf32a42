#pragma once
// Plays a frame animation on a sprite. Frame k shows from k x delay until the next one starts;
// frame 0 shows at the first update, and the last frame has had its full time when the
// animation ends. Only a normal end restores the original frame (when the animation asks for
// it); a stopped animation leaves the frame it showed.
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace sprig {

class Sprite;

class Animate : public ActionInterval {
public:
    // The duration is the animation's when the animate is made. Null animation: null, logged.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;           // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;  // kept only when it is to be put back
    long shownUnit_ = -1;                // frame slot shown last, counted over all loops
    bool reachedEnd_ = false;
};

}  // namespace sprig
