#pragma once
// Per-node timers and per-frame updates. Timers of a node count only while the node is running.
// Everything runs in the order it was scheduled, so runs repeat exactly.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace sprig {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Already scheduled (same target and key): only the interval changes, the wait goes on.
    void schedule(Node* target, const ScheduleKey& key, Callback callback, float interval, bool paused);
    void unschedule(Node* target, const ScheduleKey& key);
    bool isScheduled(const Node* target, const ScheduleKey& key) const;
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);

    // Paused targets keep their timers, but time does not count for them.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Runs the per-frame updates, then the timers that are due. Callbacks may schedule and
    // unschedule anything, and remove or destroy any node, while this runs; what they schedule
    // starts counting at the next tick.
    void tick(float dt);

    std::size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        ScheduleKey key;
        Callback callback;
        double interval = 0;
        double elapsed = 0;
        bool removed = false;
    };
    struct TargetEntry {
        std::vector<std::shared_ptr<Timer>> timers;
        bool paused = false;
        bool wantsUpdate = false;
    };

    TargetEntry& entryFor(Node* target, bool paused);
    const TargetEntry* findEntry(const Node* target) const;
    static void call(Node* target, const std::function<void()>& body);

    std::unordered_map<const Node*, TargetEntry> targets_;
    std::vector<std::shared_ptr<Timer>> timers_;  // every live timer, in order of scheduling
    std::vector<Node*> updateOrder_;              // targets with a per-frame update
    std::vector<std::shared_ptr<Timer>> dueScratch_;
    std::vector<Node*> updateScratch_;
};

}  // namespace sprig
