#pragma once
// Runs every node's actions once per tick, in order of addition. Actions of a node that is not
// running wait, and their time does not count. Call-backs run from inside a tick may stop, add or
// remove anything, including their own node.
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace sprig {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target now; its first step comes with the next tick.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the target's first action with that tag.
    void removeActionByTag(int tag, Node* target);
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Marks the start of a frame: actions run from anywhere in it (touches, timers, call-backs)
    // are first stepped in the next frame's tick. Without it, tick() starts the frame itself.
    void beginFrame();
    void tick(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed
        unsigned long long addedInTick = 0;
    };
    // Only references to actions are owned, never the target: a node with a forever action must
    // still die when its last owner lets go (its destructor removes its actions).
    struct TargetEntry {
        std::vector<Slot> slots;
        int running = 0;
        bool paused = false;
        bool hasRemovedSlots = false;

        void dropRemovedSlots();
    };

    void removeSlot(TargetEntry& entry, Slot& slot);
    // While a tick runs, removed slots and empty entries stay in place so that the loop over
    // them stays valid; they are swept afterwards.
    void sweep(TargetEntry& entry, const Node* target);
    void sweepAll();
    void stepTarget(Node* target, TargetEntry& entry, float dt);

    std::unordered_map<const Node*, TargetEntry> targets_;
    std::vector<Node*> order_;  // targets in order of their first action, for a stable update order
    unsigned long long tickCount_ = 0;
    bool ticking_ = false;
    bool frameBegun_ = false;
};

}  // namespace sprig
