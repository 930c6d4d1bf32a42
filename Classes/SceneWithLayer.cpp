/*
 * Adds the layer before releasing it, so the scene's reference keeps it alive.
 */
#include "SceneWithLayer.h"

#include "engine/scene/Layer.h"

sprig::Scene* sceneWithLayer(sprig::Layer* newLayer) {
    sprig::Scene* scene = sprig::Scene::create();
    scene->addChild(newLayer);
    newLayer->release();
    return scene;
}
