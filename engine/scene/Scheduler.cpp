/*
 * Drives nodes once per tick: per-frame updates first, then due timers. targets_ maps a node to
 * its timers, pause state and update flag, while timers_ and updateOrder_ keep the work in
 * scheduling order. tick walks copies of those two lists and checks each item against the live
 * state before calling it, so callbacks can change the lists. A removed timer is only flagged at
 * first and leaves timers_ at the end of a tick.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace sprig {

namespace {
// Sums of 1/60 s steps in float drift; without slack a 1.5 s timer would fire a frame late.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// paused counts only when the entry is new; an existing one keeps its state. An entry outlasts its
// last timer and goes only in unscheduleAll.
Scheduler::TargetEntry& Scheduler::entryFor(Node* target, bool paused) {
    const auto found = targets_.find(target);
    if (found != targets_.end()) return found->second;
    TargetEntry& entry = targets_[target];
    entry.paused = paused;
    return entry;
}

const Scheduler::TargetEntry* Scheduler::findEntry(const Node* target) const {
    const auto found = targets_.find(target);
    return found == targets_.end() ? nullptr : &found->second;
}

void Scheduler::schedule(Node* target, const ScheduleKey& key, Callback callback, float interval, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    for (const auto& timer : entry.timers) {
        // For a known key the new callback is dropped and elapsed kept: 2 s into a 5 s wait, a new
        // interval of 3 leaves 1 s.
        if (timer->key == key) {
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>(Timer{target, key, std::move(callback), interval});
    entry.timers.push_back(timer);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const ScheduleKey& key) {
    const auto found = targets_.find(target);
    if (found == targets_.end()) return;
    auto& timers = found->second.timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        // timers_ and dueScratch_ may share this timer, so the flag stops it even when an earlier
        // callback in the same tick removes it.
        if ((*it)->key == key) {
            (*it)->removed = true;
            timers.erase(it);
            return;
        }
    }
}

bool Scheduler::isScheduled(const Node* target, const ScheduleKey& key) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& timer) { return timer->key == key; });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    // A second place in updateOrder_ would run update twice per tick.
    if (entry.wantsUpdate) return;
    entry.wantsUpdate = true;
    updateOrder_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    const auto found = targets_.find(target);
    if (found == targets_.end() || !found->second.wantsUpdate) return;
    found->second.wantsUpdate = false;
    updateOrder_.erase(std::remove(updateOrder_.begin(), updateOrder_.end(), target), updateOrder_.end());
}

void Scheduler::unscheduleAll(Node* target) {
    const auto found = targets_.find(target);
    if (found == targets_.end()) return;
    // Must come before the erase, which destroys the list that leads to these timers.
    for (const auto& timer : found->second.timers) timer->removed = true;
    if (found->second.wantsUpdate)
        updateOrder_.erase(std::remove(updateOrder_.begin(), updateOrder_.end(), target), updateOrder_.end());
    targets_.erase(found);
}

// Without an entry nothing is remembered; the paused argument sets the state when a node is first
// scheduled.
void Scheduler::pauseTarget(Node* target) {
    const auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    const auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = false;
}

void Scheduler::call(Node* target, const std::function<void()>& body) {
    // The callback may remove its own node; keep it alive until the callback returns.
    target->retain();
    body();
    target->release();
}

void Scheduler::tick(float dt) {
    updateScratch_ = updateOrder_;
    for (Node* target : updateScratch_) {
        // The lookup uses only the address, so a node unscheduled earlier in this loop is skipped
        // without being dereferenced.
        const TargetEntry* entry = findEntry(target);
        if (!entry || !entry->wantsUpdate || entry->paused) continue;
        call(target, [&] { target->update(dt); });
    }

    // A timer added by a timer callback is not in this copy and waits for the next tick.
    dueScratch_ = timers_;
    for (const auto& timer : dueScratch_) {
        if (timer->removed) continue;
        const TargetEntry* entry = findEntry(timer->target);
        if (!entry || entry->paused) continue;
        timer->elapsed += dt;
        if (timer->interval > 0 && timer->elapsed + kTimeSlack < timer->interval) continue;
        const float elapsed = static_cast<float>(timer->elapsed);
        // Excess time is passed on but not repaid: interval 1 with 2.5 elapsed gives one call that
        // receives 2.5.
        timer->elapsed = 0;
        // Copy: the callback may unschedule itself, which releases the stored function.
        const Callback callback = timer->callback;
        call(timer->target, [&] { callback(elapsed); });
    }
    dueScratch_.clear();
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
}

// Counts through the entries because timers_ may still hold flagged timers. Per-frame updates are
// not included.
std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (const auto& [target, entry] : targets_) count += entry.timers.size();
    return count;
}

}  // namespace sprig
