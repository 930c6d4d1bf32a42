#pragma once
// A screen-sized node that can receive touches (set-based) and accelerometer readings.
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace sprig {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Takes effect at once while running, otherwise when the layer enters.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    virtual void touchesBegan(const TouchSet& touches) {}
    virtual void touchesMoved(const TouchSet& touches) {}
    virtual void touchesEnded(const TouchSet& touches) {}
    virtual void touchesCancelled(const TouchSet& touches) {}
    virtual void didAccelerate(const Acceleration& reading) {}

    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "Layer"; }

protected:
    Layer();

private:
    void updateRegistration();
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

// A rectangle of one colour and opacity. Opacity applies to the rectangle only, not its children.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* className() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

// The root of a running tree.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace sprig
