#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprig {

ActionManager::~ActionManager() {
    // Releasing the last actions may destroy nodes (a call-back can own one), whose destructors
    // come back here: let them find an empty manager.
    std::unordered_map<const Node*, TargetEntry> doomed;
    doomed.swap(targets_);
    order_.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("action: run without %s ignored", action ? "a target" : "an action");
        return;
    }
    if (action->getTarget()) {
        log("action: an action that is already running cannot be run again");
        return;
    }
    const auto [found, inserted] = targets_.try_emplace(target);
    if (inserted) order_.push_back(target);
    TargetEntry& entry = found->second;
    entry.paused = paused;
    entry.slots.push_back({RefPtr<Action>(action), tickCount_});
    ++entry.running;
    action->startWithTarget(target);
}

void ActionManager::removeSlot(TargetEntry& entry, Slot& slot) {
    const RefPtr<Action> action = slot.action;
    slot.action = nullptr;
    --entry.running;
    entry.hasRemovedSlots = true;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    // A running action knows its target; one that is not running is in no entry.
    if (!action || !action->getTarget()) return;
    const auto found = targets_.find(action->getTarget());
    if (found == targets_.end()) return;
    TargetEntry& entry = found->second;
    for (Slot& slot : entry.slots) {
        if (slot.action != action) continue;
        removeSlot(entry, slot);
        if (!ticking_) sweep(entry, found->first);
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const auto found = targets_.find(target);
    if (found == targets_.end()) return;
    TargetEntry& entry = found->second;
    for (Slot& slot : entry.slots)
        if (slot.action) removeSlot(entry, slot);
    if (!ticking_) sweep(entry, target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const auto found = targets_.find(target);
    if (found == targets_.end()) return;
    TargetEntry& entry = found->second;
    for (Slot& slot : entry.slots) {
        if (!slot.action || slot.action->getTag() != tag) continue;
        removeSlot(entry, slot);
        if (!ticking_) sweep(entry, target);
        return;
    }
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const auto found = targets_.find(target);
    return found == targets_.end() ? 0 : found->second.running;
}

void ActionManager::pauseTarget(Node* target) {
    const auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    const auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = false;
}

void ActionManager::tick(float dt) {
    if (ticking_) {
        log("action: tick called from inside a tick ignored");
        return;
    }
    ticking_ = true;
    if (!frameBegun_) ++tickCount_;
    frameBegun_ = false;
    // Targets that get their first action during the tick are appended; the index loop sees
    // them, but their actions are all too new to be stepped.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Node* const target = order_[i];
        TargetEntry& entry = targets_.at(target);
        if (!entry.paused && entry.running > 0) stepTarget(target, entry, dt);
    }
    ticking_ = false;
    sweepAll();
}

void ActionManager::beginFrame() {
    ++tickCount_;
    frameBegun_ = true;
}

void ActionManager::stepTarget(Node* target, TargetEntry& entry, float dt) {
    // A call-back may remove the target from its parent; it must live until its step returns.
    // Live actions prove that the target is alive: its destructor would have removed them.
    const RefPtr<Node> keepAlive(target);
    // Actions run during this tick are appended; the loop reaches them but skips them. Entries
    // are never erased during a tick, so `entry` stays valid even if the slots grow.
    for (std::size_t i = 0; i < entry.slots.size() && !entry.paused; ++i) {
        if (!entry.slots[i].action || entry.slots[i].addedInTick == tickCount_) continue;
        const RefPtr<Action> action = entry.slots[i].action;
        action->step(dt);
        Slot& slot = entry.slots[i];
        if (slot.action == action.get() && action->isDone()) removeSlot(entry, slot);
    }
}

void ActionManager::TargetEntry::dropRemovedSlots() {
    if (!hasRemovedSlots) return;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }), slots.end());
    hasRemovedSlots = false;
}

void ActionManager::sweep(TargetEntry& entry, const Node* target) {
    entry.dropRemovedSlots();
    if (!entry.slots.empty()) return;
    targets_.erase(target);
    order_.erase(std::find(order_.begin(), order_.end(), target));
}

void ActionManager::sweepAll() {
    const auto emptied = [this](const Node* target) {
        TargetEntry& entry = targets_.at(target);
        entry.dropRemovedSlots();
        if (!entry.slots.empty()) return false;
        targets_.erase(target);
        return true;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), emptied), order_.end());
}

}  // namespace sprig
