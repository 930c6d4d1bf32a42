#pragma once
// The scene-graph node: transform, children ordered by z and arrival, life cycle, actions and schedules.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace sprig {

class Action;
class Renderer;

// Identifies a member-function callback so that scheduling it twice finds the first schedule.
struct ScheduleKey {
    std::string bytes;
    bool operator==(const ScheduleKey& o) const { return bytes == o.bytes; }
};

template <class T>
ScheduleKey scheduleKeyOf(void (T::*method)(float)) {
    ScheduleKey key;
    key.bytes.resize(sizeof method);
    std::memcpy(key.bytes.data(), &method, sizeof method);
    return key;
}

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // --- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child) { addChild(child, child->localZOrder_); }
    virtual void addChild(Node* child, int zOrder) { addChild(child, zOrder, child->tag_); }
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removing null or a node that is not a child does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // Children sorted by z, equal z in order of arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- properties ------------------------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // A fraction of the content size: the pivot of rotation and scale and the point `position` places.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    // Layers, scenes and menus are placed by their local origin; their anchor never shifts them.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    // Degrees, clockwise. Setting the rotation sets both angles; each alone slants the node.
    void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    void setRotationX(float degrees);  // turns the local y axis
    void setRotationY(float degrees);  // turns the local x axis
    float getRotationX() const { return rotationX_; }
    float getRotationY() const { return rotationY_; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Opacity and colour tint the node itself only; children keep their own.
    virtual void setOpacity(unsigned char opacity) { opacity_ = opacity; }
    unsigned char getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getLocalZOrder() const { return localZOrder_; }

    // --- geometry --------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content box under the node-to-parent transform, in the parent's space.
    Rect getBoundingBox() const;
    // The content box under the node-to-world transform (scene space for a scene's descendant).
    Rect getBoundingBoxInWorld() const;

    // --- life cycle ------------------------------------------------------------------------
    // Enter and exit run through the whole subtree. A node added to a running parent enters at once.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and drops every schedule, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---------------------------------------------------------------------------
    // Starts at once; the first update comes at the next tick (or after the node enters).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int getNumberOfRunningActions() const;

    // --- schedules -------------------------------------------------------------------------
    // update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Calls `method` every `interval` seconds (0: every frame). Scheduling a callback that is
    // already scheduled only sets its interval: the time already waited is kept.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        T* self = static_cast<T*>(this);
        scheduleCallback(scheduleKeyOf(method), [self, method](float dt) { (self->*method)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) { unscheduleCallback(scheduleKeyOf(method)); }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const { return isCallbackScheduled(scheduleKeyOf(method)); }
    // The same with a named lambda, for code that is not a member function.
    void scheduleNamed(const std::string& name, std::function<void(float)> callback, float interval = 0);
    void unscheduleNamed(const std::string& name);
    void unscheduleAllCallbacks();

    // --- drawing ---------------------------------------------------------------------------
    // Draws children with z < 0, then the node itself, then the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

    // The class name the scripted driver's dump shows.
    virtual const char* className() const { return "Node"; }
    // The image (file or frame name) a dump shows; empty for nodes without one.
    virtual std::string describeImage() const { return {}; }

protected:
    Node();
    ~Node() override;

    void scheduleCallback(const ScheduleKey& key, std::function<void(float)> callback, float interval);
    void unscheduleCallback(const ScheduleKey& key);
    bool isCallbackScheduled(const ScheduleKey& key) const;
    void sortChildrenIfNeeded() const;

private:
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenNeedSort_ = false;
    unsigned long long arrival_ = 0;        // order of arrival among siblings
    unsigned long long nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float rotationX_ = 0, rotationY_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    unsigned char opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int tag_ = -1;
    int localZOrder_ = 0;
    bool running_ = false;
};

}  // namespace sprig
