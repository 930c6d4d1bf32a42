#pragma once
// The scene graph as JSON, for the trace's dump event.
#include <string>

namespace sprig {
class Node;
}

namespace driver {

std::string dumpNodeTree(const sprig::Node& root);
// The class of the scene's own layer as the game names it: the scene's first child.
std::string sceneClassName(const sprig::Node& scene);

}  // namespace driver
