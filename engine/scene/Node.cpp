/*
 * Implements the scene tree and what hangs on it. A parent retains its children and passes enter,
 * exit, cleanup and drawing down to them, while a child holds a plain pointer back up. The running
 * flag links the tree to the scheduler and action manager: work started on a node that is not
 * running is registered paused, onEnter resumes it and onExit pauses it again. Child order is
 * settled lazily, so additions and reorderings only mark the list, and getChildren sorts it when
 * someone asks.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actionManager() { return Director::getInstance().getActionManager(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive this node through another reference, so its pointer back is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers know the node by its address, so its entries must go before the memory does.
    actionManager().removeAllActionsFromTarget(this);
    scheduler().unscheduleAll(this);
}

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

// --- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is ignored, so moving a node means removing it from the
    // old parent first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenNeedSort_ = true;
    // Comes last so that the child's onEnter already sees its parent, z order and tag.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(found - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // The child leaves the list first, so handlers run below no longer find it among the children,
    // yet its parent pointer still works during onExit and cleanup. The release must come last, as
    // it may destroy the child. Without cleanup, its actions and schedules stay paused and resume
    // when it enters again.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> removed;
    // The list is emptied up front, so handlers that add or remove children do not disturb this
    // loop. A child added meanwhile goes into the new list and stays.
    removed.swap(children_);
    for (Node* child : removed) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = zOrder;
    // A fresh arrival number puts the child after its siblings of equal z, even when its z has not
    // changed.
    child->arrival_ = nextArrival_++;
    childrenNeedSort_ = true;
}

Node* Node::getChildByTag(int tag) const {
    // When several children share a tag, the first in z order is returned.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // The caller gets the live list, not a copy, so code that may add or remove children while
    // looping has to copy it first.
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    // std::sort does not keep equal elements in order, so the arrival number, unique within a
    // parent, breaks ties. Children added with z 1, 0, 0 come out as second, third, first.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_ : a->arrival_ < b->arrival_;
    });
    childrenNeedSort_ = false;
}

// --- properties --------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
void Node::setRotationX(float degrees) { rotationX_ = degrees; }
void Node::setRotationY(float degrees) { rotationY_ = degrees; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }

// --- geometry ----------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Rotation Y turns the local x axis, rotation X the local y axis, both clockwise.
    const float ry = degreesToRadians(rotationY_);
    const float rx = degreesToRadians(rotationX_);
    AffineTransform t;
    // The columns (a, b) and (c, d) are the images of the local x and y axes. At 90 degrees and
    // scale 1 the x axis maps to (0, -1), a clockwise turn with y pointing up.
    t.a = std::cos(ry) * scaleX_;
    t.b = -std::sin(ry) * scaleX_;
    t.c = std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
    // The translation makes the pivot land on the position. For size 100 by 50, a centred anchor,
    // scale 2 and position (200, 100), the origin goes to (100, 50); when the anchor is ignored it
    // goes to (150, 75), and at scale 1 it would be the position itself.
    const Vec2 pivot = getAnchorPointInPoints();
    if (ignoreAnchor_) {
        // Placed by its origin, but still turned and scaled about its anchor.
        t.tx = position_.x + pivot.x - (t.a * pivot.x + t.c * pivot.y);
        t.ty = position_.y + pivot.y - (t.b * pivot.x + t.d * pivot.y);
    } else {
        t.tx = position_.x - (t.a * pivot.x + t.c * pivot.y);
        t.ty = position_.y - (t.b * pivot.x + t.d * pivot.y);
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. Nothing is cached; the chain is walked on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// Needs an invertible chain: a zero scale on the node or an ancestor leaves no inverse.
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getBoundingBoxInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- life cycle --------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added by a handler in the meantime enters
    // through addChild.
    running_ = true;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    // A copy, because handlers may change the list. The test in the loop skips children that were
    // detached or have already entered.
    const std::vector<Node*> children = getChildren();
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit does not enter. Work is paused rather than
    // removed, which lets the node leave and return without losing it.
    running_ = false;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    const std::vector<Node*> children = getChildren();
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Copied because a child's cleanup override may change the list. The tree and the running
    // flags are left alone here.
    const std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // On a node that is not running the action is added paused and waits for onEnter. Null is
    // ignored and handed back.
    if (action) actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// --- schedules ---------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::scheduleCallback(const ScheduleKey& key, std::function<void(float)> callback, float interval) {
    scheduler().schedule(this, key, std::move(callback), interval, !running_);
}

void Node::unscheduleCallback(const ScheduleKey& key) { scheduler().unschedule(this, key); }
bool Node::isCallbackScheduled(const ScheduleKey& key) const { return scheduler().isScheduled(this, key); }

void Node::scheduleNamed(const std::string& name, std::function<void(float)> callback, float interval) {
    // The prefix keeps names apart from keys built from method pointer bytes, which share the same
    // key space. unscheduleNamed must build the key the same way.
    scheduleCallback(ScheduleKey{"name:" + name}, std::move(callback), interval);
}

void Node::unscheduleNamed(const std::string& name) { unscheduleCallback(ScheduleKey{"name:" + name}); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // This is the live list, so drawing must not add or remove children.
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // The list is sorted, so one index splits it: with z values -1, 0 and 2, the first child is
    // drawn, then this node, then the other two.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld);
}

}  // namespace sprig
