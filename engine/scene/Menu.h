#pragma once
// Menus and their items. An enabled, visible, running menu claims a touch that begins on one of
// its enabled items before any layer sees it; it tracks one claimed touch at a time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace sprig {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The item's box in its parent's (the menu's) space.
    Rect rect() const;

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback with the item as sender (nothing when it has none).
    virtual void activate();
    const char* className() const override { return "MenuItem"; }

protected:
    MenuItem();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows the normal image, or the selected image while its touch is held on it. Images are
// children drawn from the item's bottom-left corner.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Callback callback = nullptr);

    // Replacing the normal image also takes its content size. Null removes the image.
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    Sprite* getNormalImage() const { return normalImage_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

    void selected() override;
    void unselected() override;
    const char* className() const override { return "MenuItemSprite"; }
    std::string describeImage() const override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Sprite*& slot, Sprite* image);
    void showImages();
    Sprite* normalImage_ = nullptr;    // children
    Sprite* selectedImage_ = nullptr;
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback = nullptr);
    Label* getLabel() const { return label_; }
    // The colour goes to the label.
    void setColor(Color3B color) override;
    const char* className() const override { return "MenuItemLabel"; }

protected:
    MenuItemLabel() = default;

private:
    Label* label_ = nullptr;  // child
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;

    // A row centred on the menu's origin, `padding` points apart.
    void alignItemsHorizontally(float padding = 5);
    // A disabled menu claims nothing, so its touches reach the layers.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch handling, called by the touch dispatcher with design-space touches. A claimed touch
    // belongs to the item it began on: that item shows itself selected while the finger is on it,
    // and runs its callback when the finger lifts there, if item and menu are still enabled.
    bool claimTouch(const Touch& touch);  // began: true when it begins on an enabled item
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    bool isTracking(int touchId) const { return trackedTouch_ == touchId; }
    bool isTrackingAnyTouch() const { return trackedTouch_.has_value(); }

    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "Menu"; }

protected:
    Menu();

private:
    bool canClaim() const;
    MenuItem* itemAt(Vec2 worldPoint) const;  // the first enabled item in order that contains it
    bool contains(const MenuItem* item, Vec2 worldPoint) const;
    void stopTracking();
    bool enabled_ = true;
    std::optional<int> trackedTouch_;
    RefPtr<MenuItem> trackedItem_;  // kept alive while the finger is down, even if removed
};

}  // namespace sprig
