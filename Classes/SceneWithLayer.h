#pragma once
// What each menu scene's scene() returns: a new scene holding one newly made layer.

namespace sprig {
class Layer;
class Scene;
}  // namespace sprig

// Takes over the layer's first reference; the scene keeps it.
sprig::Scene* sceneWithLayer(sprig::Layer* newLayer);
