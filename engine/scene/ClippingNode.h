#pragma once
// Draws its children only where its stencil node draws (or, inverted, only where it does not),
// through the GL stencil buffer. Clippers nest: each level takes one stencil bit.
#include "engine/scene/Node.h"

namespace sprig {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // The stencil is not a child: it is neither hit-tested nor drawn normally, but visited with
    // this node's transform as if it were one, and it enters and exits with this node. It may
    // at the same time be a child elsewhere; holding it here never re-parents it.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }

    // At 1 (the default) the stencil's whole quads count. Below 1, only stencil pixels whose
    // alpha is above the threshold count.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;

private:
    // A stencil that is also a child somewhere has its life cycle run by its parent.
    bool ownsStencilLifeCycle() const { return stencil_ && !stencil_->getParent(); }

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace sprig
