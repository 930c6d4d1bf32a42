/*
 * Turns queued input into calls on menus and layers. A touch waits in the queue until
 * deliverQueued groups it with its neighbours, updateFingers records where each finger now is, and
 * the result goes to the menu that claimed the finger or else to the layers. Callbacks may
 * register, unregister, clear or start ignoring in the middle of a delivery, so the code works on
 * snapshots, rechecks registration before a call and compares the generation counter to notice
 * that its events were thrown away.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace sprig {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    // Null and repeated items change nothing, so a layer added again keeps its earlier place in
    // the delivery order.
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Where a node comes in its tree's drawing: the root, then the child index at every level.
struct DrawPosition {
    const Node* root = nullptr;  // the scene, for a running node
    std::vector<std::size_t> path;
};

// Climbs from the node to its root, noting the child index at each step, then reverses the list so
// that the root's level comes first. A node that is child 2 of the root's child 1 collects {2, 1}
// and ends as {1, 2}. A node without a parent is its own root with an empty path.
DrawPosition drawPositionOf(const Node* node) {
    DrawPosition position;
    for (; node->getParent(); node = node->getParent()) {
        const std::vector<Node*>& siblings = node->getParent()->getChildren();
        const auto index = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
        position.path.push_back(static_cast<std::size_t>(index));
    }
    std::reverse(position.path.begin(), position.path.end());
    position.root = node;
    return position;
}

}  // namespace

// --- registration ------------------------------------------------------------------------------

void TouchDispatcher::addLayer(Layer* layer) { addOnce(layers_, layer); }
void TouchDispatcher::removeLayer(Layer* layer) { erase(layers_, layer); }
void TouchDispatcher::addAccelerometerLayer(Layer* layer) { addOnce(accelerometerLayers_, layer); }
void TouchDispatcher::removeAccelerometerLayer(Layer* layer) { erase(accelerometerLayers_, layer); }
void TouchDispatcher::addMenu(Menu* menu) { addOnce(menus_, menu); }

void TouchDispatcher::removeMenu(Menu* menu) {
    erase(menus_, menu);
    // Claims are plain pointers to registered menus, so they go together with the registration.
    // The menu gets no touchCancelled from here.
    for (auto claim = claimedBy_.begin(); claim != claimedBy_.end();)
        claim = claim->second == menu ? claimedBy_.erase(claim) : std::next(claim);
}

bool TouchDispatcher::isRegistered(const Menu* menu) const { return contains(menus_, menu); }

// --- queueing ----------------------------------------------------------------------------------

void TouchDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
    if (ignoring_) return;
    QueuedEvent event;
    event.phase = phase;
    event.id = id;
    event.location = location;
    queue_.push_back(event);
}

void TouchDispatcher::queueAcceleration(const Acceleration& reading) {
    if (ignoring_) return;
    QueuedEvent event;
    event.isReading = true;
    event.reading = reading;
    queue_.push_back(event);
}

void TouchDispatcher::setIgnoring(bool ignoring) {
    // Only the change from off to on drops anything; nothing can be queued while ignoring is
    // already on.
    if (ignoring && !ignoring_) {
        queue_.clear();
        // Must run before the fingers are cleared: releaseClaim passes the menu the touch stored
        // there.
        for (const auto& finger : fingers_) releaseClaim(finger.first);
        fingers_.clear();
        // A delivery in progress has swapped its events out of the queue, where clear() cannot
        // reach them; the new number makes it stop.
        ++generation_;
    }
    ignoring_ = ignoring;
}

// Unlike setIgnoring, this tells no menu that its touch is gone, and it turns ignoring off.
void TouchDispatcher::clear() {
    layers_.clear();
    accelerometerLayers_.clear();
    menus_.clear();
    fingers_.clear();
    claimedBy_.clear();
    queue_.clear();
    ignoring_ = false;
    ++generation_;
}

// --- delivery ----------------------------------------------------------------------------------

void TouchDispatcher::deliverQueued() {
    std::deque<QueuedEvent> pending;
    pending.swap(queue_);  // events queued by handlers wait for the next frame
    const unsigned generation = generation_;
    std::size_t next = 0;
    while (next < pending.size() && generation == generation_) {
        const QueuedEvent& first = pending[next];
        if (first.isReading) {
            deliverReading(first.reading);
            ++next;
            continue;
        }
        // The batch points into the pending deque, which does not change until this function
        // returns. Began 0, Began 1, Moved 0, Moved 0 gives three sets: {0, 1}, {0} and {0}.
        std::vector<const QueuedEvent*> batch;
        const auto alreadyInBatch = [&batch](int id) {
            return std::any_of(batch.begin(), batch.end(), [id](const QueuedEvent* e) { return e->id == id; });
        };
        // The first event always passes this test, since the batch is still empty, so every round
        // moves forward.
        while (next < pending.size() && !pending[next].isReading && pending[next].phase == first.phase &&
               !alreadyInBatch(pending[next].id))
            batch.push_back(&pending[next++]);
        deliverBatch(first.phase, batch);
    }
}

void TouchDispatcher::deliverBatch(TouchPhase phase, const std::vector<const QueuedEvent*>& events) {
    const unsigned generation = generation_;
    std::vector<Routed> routed = updateFingers(phase, events);
    deliverToMenus(phase, routed);
    // A menu callback may have cleared the dispatcher or started ignoring; the layers then get
    // nothing from this batch.
    if (generation != generation_) return;

    // These pointers lead into the local routed list, so a layer may use them only during the
    // callback.
    TouchSet forLayers;
    for (Routed& r : routed)
        if (!r.claimedBy) forLayers.push_back(&r.touch);
    if (!forLayers.empty()) deliverToLayers(phase, forLayers);
}

std::vector<TouchDispatcher::Routed> TouchDispatcher::updateFingers(TouchPhase phase,
                                                                   const std::vector<const QueuedEvent*>& events) {
    std::vector<Routed> routed;
    for (const QueuedEvent* event : events) {
        Routed r;
        if (phase == TouchPhase::Began) {
            // If the finger was already down and claimed, its menu gets a cancel with the old
            // location before the record is overwritten.
            releaseClaim(event->id);
            r.touch = Touch{event->id, event->location, event->location, event->location};
            fingers_[event->id] = r.touch;
            r.claimedBy = claimingMenu(r.touch);
            if (r.claimedBy) claimedBy_[event->id] = r.claimedBy.get();
        } else {
            const auto finger = fingers_.find(event->id);
            // An unknown finger yields no entry at all, so the result can be shorter than the
            // batch.
            if (finger == fingers_.end()) continue;
            // The order matters: a finger moving from (10, 20) to (15, 20) must save (10, 20)
            // before the new location replaces it. The start location stays as it was.
            finger->second.previousLocation = finger->second.location;
            finger->second.location = event->location;
            r.touch = finger->second;
            const auto claim = claimedBy_.find(event->id);
            if (claim != claimedBy_.end()) r.claimedBy = claim->second;
            // An ended or cancelled finger is forgotten before any callback runs; the receivers
            // work from the copy in the routed entry.
            if (phase != TouchPhase::Moved) {
                fingers_.erase(finger);
                if (claim != claimedBy_.end()) claimedBy_.erase(claim);
            }
        }
        routed.push_back(r);
    }
    return routed;
}

Menu* TouchDispatcher::claimingMenu(const Touch& touch) {
    // The menu drawn on top gets the first chance, whatever its z-order relative to the layers.
    // Menus of different trees (both scenes of a transition) keep their registration order.
    struct Candidate {
        std::size_t tree;
        DrawPosition position;
        Menu* menu;
    };
    std::vector<const Node*> roots;
    std::vector<Candidate> candidates;
    for (Menu* menu : menus_) {
        DrawPosition position = drawPositionOf(menu);
        auto root = std::find(roots.begin(), roots.end(), position.root);
        // Trees are numbered in the order in which their first menu was registered.
        if (root == roots.end()) root = roots.insert(roots.end(), position.root);
        candidates.push_back({static_cast<std::size_t>(root - roots.begin()), std::move(position), menu});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.tree != b.tree) return a.tree < b.tree;
        // Paths compare index by index, and the larger one was drawn later. {2} comes before {1,
        // 5}, and {1, 5} before {1}, so a nested menu is asked before its ancestor.
        return a.position.path > b.position.path;
    });
    // The first menu to accept ends the search; those beneath it are not asked.
    for (const Candidate& candidate : candidates)
        if (candidate.menu->claimTouch(touch)) return candidate.menu;
    return nullptr;
}

void TouchDispatcher::releaseClaim(int id) {
    const auto claim = claimedBy_.find(id);
    const auto finger = fingers_.find(id);
    if (claim == claimedBy_.end()) return;
    // Holds a reference through the callback, and the claim is erased first so that the menu no
    // longer counts as the finger's owner when it is called.
    RefPtr<Menu> menu = claim->second;
    claimedBy_.erase(claim);
    if (finger != fingers_.end()) menu->touchCancelled(finger->second);
}

void TouchDispatcher::deliverToMenus(TouchPhase phase, const std::vector<Routed>& routed) {
    if (phase == TouchPhase::Began) return;  // claiming already told the menu
    const unsigned generation = generation_;
    for (const Routed& r : routed) {
        // An earlier menu in this loop may have caused a clear or the start of ignoring.
        if (generation != generation_) return;
        // A menu removed by an earlier callback keeps its touch: it reaches no layer either.
        if (!r.claimedBy || !isRegistered(r.claimedBy.get())) continue;
        switch (phase) {
            case TouchPhase::Moved: r.claimedBy->touchMoved(r.touch); break;
            case TouchPhase::Ended: r.claimedBy->touchEnded(r.touch); break;
            case TouchPhase::Cancelled: r.claimedBy->touchCancelled(r.touch); break;
            case TouchPhase::Began: break;
        }
    }
}

void TouchDispatcher::deliverToLayers(TouchPhase phase, const TouchSet& touches) {
    const unsigned generation = generation_;
    // Handlers may change the registration list, which would upset a loop over the list itself. A
    // layer added by a handler waits for the next set, and the references keep removed layers
    // alive until the loop ends.
    const std::vector<RefPtr<Layer>> snapshot(layers_.begin(), layers_.end());
    for (const RefPtr<Layer>& layer : snapshot) {
        if (generation != generation_) return;
        if (!contains(layers_, layer.get())) continue;  // a handler switched it off or removed it
        switch (phase) {
            case TouchPhase::Began: layer->touchesBegan(touches); break;
            case TouchPhase::Moved: layer->touchesMoved(touches); break;
            case TouchPhase::Ended: layer->touchesEnded(touches); break;
            case TouchPhase::Cancelled: layer->touchesCancelled(touches); break;
        }
    }
}

void TouchDispatcher::deliverReading(const Acceleration& reading) {
    // Same snapshot and recheck as for touches, but over the separate list of accelerometer
    // layers.
    const std::vector<RefPtr<Layer>> snapshot(accelerometerLayers_.begin(), accelerometerLayers_.end());
    for (const RefPtr<Layer>& layer : snapshot)
        if (contains(accelerometerLayers_, layer.get())) layer->didAccelerate(reading);
}

}  // namespace sprig
