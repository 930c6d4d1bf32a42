/*
 * Keeps each layer's entries in the touch dispatcher in step with its two flags and its running
 * state, and sizes new layers and scenes to the design resolution. Setters, entering and exiting
 * all recompute the registration, so a flag may be set before or after the layer enters.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace sprig {

namespace {
TouchDispatcher& dispatcher() { return Director::getInstance().getTouchDispatcher(); }
}  // namespace

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateRegistration();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    accelerometerEnabled_ = enabled;
    updateRegistration();
}

// Adds or removes without checking what is listed already, so the dispatcher must accept repeats.
void Layer::updateRegistration() {
    TouchDispatcher& d = dispatcher();
    if (isRunning() && touchEnabled_) d.addLayer(this); else d.removeLayer(this);
    if (isRunning() && accelerometerEnabled_) d.addAccelerometerLayer(this); else d.removeAccelerometerLayer(this);
}

void Layer::onEnter() {
    Node::onEnter();
    updateRegistration();
}

// The base call comes first because updateRegistration() reads isRunning(); asked earlier, a
// leaving layer would stay registered.
void Layer::onExit() {
    Node::onExit();
    updateRegistration();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace sprig
