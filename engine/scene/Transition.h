#pragma once
// Scene changes that take time. The director hands the outgoing scene to the transition, which
// draws both and at its end makes the incoming scene the running one.
#include "engine/scene/Layer.h"

namespace sprig {

class TransitionScene : public Scene {
public:
    void setOutgoingScene(Scene* outgoing) { outgoing_ = outgoing; }
    Scene* getIncomingScene() const { return incoming_.get(); }
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "TransitionScene"; }

protected:
    bool initWithDuration(float duration, Scene* incoming);
    // Ends the transition: the outgoing scene exits and is destroyed, the incoming one enters.
    void finish();

    float duration_ = 0;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
};

// Fades the outgoing scene into a colour over the first half, then out of it onto the incoming
// scene over the second half. Touches are ignored meanwhile.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = Color3B::BLACK);

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "TransitionFade"; }

protected:
    TransitionFade() = default;

private:
    Color3B color_;
    float elapsed_ = 0;
    LayerColor* curtain_ = nullptr;  // child
};

}  // namespace sprig
