#pragma once
// The one way a layer is made: constructed, initialised, its first reference handed to the
// frame's pool; and a new scene holding such a layer. A layer that keeps its constructor private
// names LayerAccess a friend.
#include "engine/scene/Layer.h"

namespace sprig {

class LayerAccess {
    template <class T>
    friend T* createLayer();
    template <class T>
    static T* construct() {
        return new T();
    }
};

// Null when init() fails; the half-made layer is deleted.
template <class T>
T* createLayer() {
    T* layer = LayerAccess::construct<T>();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A scene left empty when the layer's init() fails.
template <class T>
Scene* sceneWith() {
    Scene* scene = Scene::create();
    if (T* layer = createLayer<T>()) scene->addChild(layer);
    return scene;
}

// Gives T the usual static create() and scene(), over the base class it extends.
template <class T, class Base = Layer>
class CreatableLayer : public Base {
public:
    static T* create() { return createLayer<T>(); }
    static Scene* scene() { return sceneWith<T>(); }

protected:
    CreatableLayer() = default;
};

}  // namespace sprig
