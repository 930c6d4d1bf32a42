/*
 * Draws a layer as one untextured quad in a single colour. The colour and opacity live in the node
 * and are read at each draw, so later changes show without rebuilding anything.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace sprig {

LayerColor* LayerColor::create(Color4B color) {
    const Size window = Director::getInstance().getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    // Has to follow init(), which sets the full design size and would overwrite the size asked
    // for.
    layer->setContentSize({width, height});
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->autorelease();
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getOpacity() == 0) return;  // the invisible containers the menus use cost nothing
    const VertexColor c = premultipliedColor(getColor(), getOpacity());
    const Size size = getContentSize();
    const auto corner = [&](float x, float y) {
        const Vec2 p = nodeToWorld.apply(Vec2(x, y));
        return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a};
    };
    // Corners go bottom-left, bottom-right, top-left, top-right: row by row, not round the edge.
    renderer.drawQuad(nullptr, BlendMode::PremultipliedAlpha,
                      {corner(0, 0), corner(size.width, 0), corner(0, size.height), corner(size.width, size.height)});
}

}  // namespace sprig
