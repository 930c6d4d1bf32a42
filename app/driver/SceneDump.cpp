/*
 * Writes a node and everything below it as one nested JSON object. dumpNode calls itself for each
 * child, so the depth of the output and of the call stack follows the depth of the scene tree.
 * Children keep the order in which getChildren() gives them.
 */
#include "SceneDump.h"

#include "Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

using namespace sprig;

namespace driver {
namespace {

std::string pair(double a, double b) { return "[" + jsonNumber(a) + "," + jsonNumber(b) + "]"; }

std::string dumpNode(const Node& node) {
    JsonObject o;
    // Fields come out in the order of these calls, so moving one changes the dump's text even when
    // the scene is the same.
    o.field("class", node.className())
        .field("tag", node.getTag())
        .field("z", node.getLocalZOrder())
        .raw("pos", pair(node.getPosition().x, node.getPosition().y))
        .raw("anchor", pair(node.getAnchorPoint().x, node.getAnchorPoint().y))
        .raw("size", pair(node.getContentSize().width, node.getContentSize().height));
    const Rect box = node.getBoundingBoxInWorld();  // the scene's space: scenes sit at the origin
    o.raw("box", "[" + jsonNumber(box.origin.x) + "," + jsonNumber(box.origin.y) + "," + jsonNumber(box.size.width) +
                     "," + jsonNumber(box.size.height) + "]")
        .field("rot", node.getRotation())
        .raw("scale", pair(node.getScaleX(), node.getScaleY()))
        .field("opacity", static_cast<int>(node.getOpacity()))
        .field("visible", node.isVisible());
    const std::string image = node.describeImage();
    // "image" appears only when there is a description, and "text" only on labels, so a reader of
    // the dump must treat both as optional.
    if (!image.empty()) o.field("image", image);
    if (const auto* label = dynamic_cast<const Label*>(&node)) o.field("text", label->getString());
    o.field("actions", node.getNumberOfRunningActions());
    std::string children = "[";
    for (const Node* child : node.getChildren()) {
        // The string holds just "[" before the first child; a node without children gives "[]".
        if (children.size() > 1) children += ',';
        children += dumpNode(*child);
    }
    o.raw("children", children + "]");
    return o.str();
}

}  // namespace

std::string dumpNodeTree(const Node& root) { return dumpNode(root); }

std::string sceneClassName(const Node& scene) {
    const auto& children = scene.getChildren();
    // A scene with no children is reported under its own class name, which also keeps front() off
    // an empty list.
    return children.empty() ? scene.className() : children.front()->className();
}

}  // namespace driver
