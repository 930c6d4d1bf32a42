#pragma once
// The physics debug overlay: Box2D's shapes, joints, boxes, pairs and centres drawn as lines on
// the engine's primitives. A scene calls drawWorld from its own draw step; shapes are scaled
// from metres by the scene's ratio and land in the scene node's space.
#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "engine/render/Primitives.h"

class Box2DDebugDraw : public b2Draw {
public:
    explicit Box2DDebugDraw(float ratio) : ratio_(ratio) {}

    // Draws what this drawer's flags ask for (none by default) of a world that has it as its
    // debug drawer (SetDebugDraw).
    void drawWorld(b2World& world, sprig::Renderer& renderer, const sprig::AffineTransform& nodeToWorld);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    sprig::Vec2 toPoints(const b2Vec2& metres) const { return {metres.x * ratio_, metres.y * ratio_}; }
    std::vector<sprig::Vec2> toPoints(const b2Vec2* vertices, int32 count) const;

    const float ratio_;
    std::optional<sprig::Primitives> primitives_;  // only while drawWorld runs
};
