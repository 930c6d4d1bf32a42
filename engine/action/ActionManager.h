#pragma once
// Runs every node's actions once per tick, in order of addition. Actions of a node that is not
// running wait. Call-backs may stop, add or remove anything, including their own node.
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace sprig {

class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void tick(float dt);

private:
    struct TargetEntry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };

    std::unordered_map<const Node*, TargetEntry> targets_;
    std::vector<Node*> order_;  // targets in order of their first action, for a stable update order
};

}  // namespace sprig
