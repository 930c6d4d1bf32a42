#pragma once
// Delivers touches and accelerometer readings. Events are queued as they arrive and delivered at
// the start of the next frame. Menus see a beginning touch first; a touch a menu claims reaches
// no layer, and an emptied set is not delivered.
#include <deque>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace sprig {

class Layer;
class Menu;

class TouchDispatcher {
public:
    // Registration lists are borrowed: layers and menus unregister when they exit. Adding twice
    // keeps one entry.
    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    void addAccelerometerLayer(Layer* layer);
    void removeAccelerometerLayer(Layer* layer);
    void addMenu(Menu* menu);
    void removeMenu(Menu* menu);

    // Locations in design points, origin bottom left. Moves, ends and cancels of a finger that is
    // not down are dropped; a second begin of a finger that is down starts it afresh.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueAcceleration(const Acceleration& reading);
    // Consecutive touch events of one phase form one set (as one hardware event carries several
    // fingers); a finger seen twice starts a new set. Layers get each set in registration order.
    void deliverQueued();

    // While ignoring (during a transition) new events are dropped. Starting to ignore also drops
    // what is still queued and forgets the fingers that are down, so that no scene sees half a touch.
    void setIgnoring(bool ignoring);
    bool isIgnoring() const { return ignoring_; }
    // Forgets every registration, finger and queued event.
    void clear();

    std::size_t activeTouchCount() const { return fingers_.size(); }
    std::size_t queuedEventCount() const { return queue_.size(); }

private:
    struct QueuedEvent {
        bool isReading = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        Acceleration reading;
    };
    struct Routed {
        Touch touch;
        RefPtr<Menu> claimedBy;  // null: the touch goes to the layers
    };

    void deliverBatch(TouchPhase phase, const std::vector<const QueuedEvent*>& events);
    std::vector<Routed> updateFingers(TouchPhase phase, const std::vector<const QueuedEvent*>& events);
    void deliverToMenus(TouchPhase phase, const std::vector<Routed>& routed);
    void deliverToLayers(TouchPhase phase, const TouchSet& touches);
    void deliverReading(const Acceleration& reading);
    Menu* claimingMenu(const Touch& touch);
    // Lets a menu that holds the finger go of it (its item shows the normal image again).
    void releaseClaim(int id);
    bool isRegistered(const Menu* menu) const;

    std::vector<Layer*> layers_;
    std::vector<Layer*> accelerometerLayers_;
    std::vector<Menu*> menus_;
    std::map<int, Touch> fingers_;   // down, by id
    std::map<int, Menu*> claimedBy_;  // only registered menus
    std::deque<QueuedEvent> queue_;
    bool ignoring_ = false;
    // Bumped whenever queued events and fingers are thrown away, so that a delivery in progress
    // stops instead of handing out what no longer exists.
    unsigned generation_ = 0;
};

}  // namespace sprig
