/*
 * Runs a menu as a small state machine for one touch at a time. While it is on stage the menu is
 * registered with the touch dispatcher; claimTouch picks an item, touchMoved toggles its selected
 * look, and touchEnded activates it if the finger is still over it. The touch id and the tracked
 * item are set together and cleared together by stopTracking, so the handlers use the item without
 * a null check once isTracking has matched. Items hold the callback and the selected flag, and the
 * sprite variant turns that flag into which image is visible.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"

namespace sprig {

namespace {

template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace

// --- MenuItem ----------------------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

Rect MenuItem::rect() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Works in the parent's space: an item 40 by 20 at (100, 50) with a centred anchor has its
    // corner at (80, 40).
    return {getPosition() - anchor, getContentSize()};
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or give it a new callback; both must outlive the call.
    const RefPtr<MenuItem> keepAlive(this);
    const Callback callback = callback_;
    callback(this);
}

// --- MenuItemSprite ----------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Callback callback) {
    auto* item = new MenuItemSprite();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setCallback(std::move(callback));
    return autoreleased(item);
}

void MenuItemSprite::setNormalImage(Sprite* image) {
    replaceImage(normalImage_, image);
    // Runs even when the same sprite is set again, so a sprite whose size has changed still
    // updates the item's box.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Sprite* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::replaceImage(Sprite*& slot, Sprite* image) {
    // Without this return, setting the same sprite again would remove it first and might release
    // its last reference before it is added back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    // The new image may arrive while the item is held, so its visibility has to follow the current
    // state at once.
    showImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::showImages() {
    // With no selected image the normal one stays visible during a press, so the item does not
    // vanish under the finger.
    const bool showSelected = isSelected() && selectedImage_;
    if (normalImage_) normalImage_->setVisible(!showSelected);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
}

std::string MenuItemSprite::describeImage() const {
    // Makes the same choice as showImages, so the text matches the image on screen.
    const Sprite* shown = isSelected() && selectedImage_ ? selectedImage_ : normalImage_;
    return shown ? shown->describeImage() : std::string();
}

// --- MenuItemLabel -----------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->label_ = label;
    if (label) {
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(Vec2::ZERO);
        item->addChild(label);
        // The item's box takes the label's size as it is at this moment.
        item->setContentSize(label->getContentSize());
    }
    item->setCallback(std::move(callback));
    return autoreleased(item);
}

void MenuItemLabel::setColor(Color3B color) {
    MenuItem::setColor(color);
    if (label_) label_->setColor(color);
}

// --- Menu --------------------------------------------------------------------------------------

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->init();
    // Entries must not be null, because the one-argument addChild reads the child's z order before
    // any check. An item that already has a parent is left where it is.
    for (MenuItem* item : items) menu->addChild(item);
    return autoreleased(menu);
}

bool Menu::init() {
    setContentSize(Director::getInstance().getWinSize());
    setPosition(Vec2::ZERO);
    return true;
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<MenuItem*> items;
    float rowWidth = 0;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            // Padding is counted between items only, so the first one adds none. Hidden items
            // still take up room, while children that are not items are ignored.
            rowWidth += item->getContentSize().width * item->getScaleX() + (items.empty() ? 0 : padding);
            items.push_back(item);
        }
    }
    // Each item's box starts where the previous one ended; the row's middle and every box's
    // middle lie on the menu's axes, whatever the items' anchors.
    float left = -rowWidth / 2;
    // Widths 40 and 60 with padding 5 give a row of 105 starting at -52.5. With centred anchors
    // the items land at x = -32.5 and 22.5, and the second box ends at 52.5.
    for (MenuItem* item : items) {
        const Size size = item->getContentSize();
        const float width = size.width * item->getScaleX();
        const float height = size.height * item->getScaleY();
        const Vec2 anchor = item->getAnchorPoint();
        item->setPosition(left + anchor.x * width, (anchor.y - 0.5f) * height);
        left += width + padding;
    }
}

void Menu::onEnter() {
    Node::onEnter();
    Director::getInstance().getTouchDispatcher().addMenu(this);
}

void Menu::onExit() {
    // Leaving the stage drops a press in progress without activating it; otherwise the item would
    // still be selected, and the touch still tracked, when the menu comes back.
    Director::getInstance().getTouchDispatcher().removeMenu(this);
    stopTracking();
    Node::onExit();
}

// --- touches -----------------------------------------------------------------------------------

bool Menu::canClaim() const {
    // A second finger is refused while one is tracked.
    if (!enabled_ || !isRunning() || trackedTouch_) return false;
    // The visible flag is stored per node and not passed down, so a hidden ancestor has to be
    // looked for up the chain.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Menu::contains(const MenuItem* item, Vec2 worldPoint) const {
    // Through the whole transform, so that a scrolled or moved menu still hits its items.
    return item->isVisible() && item->rect().containsPoint(convertToNodeSpace(worldPoint));
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Children come in ascending z, so where boxes overlap the lowest z wins, and the earliest
    // arrival among equals.
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isEnabled() && contains(item, worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::claimTouch(const Touch& touch) {
    if (!canClaim()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    trackedTouch_ = touch.id;
    trackedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!isTracking(touch.id)) return;
    const bool onItem = contains(trackedItem_.get(), touch.location);
    // The item is told only when the finger crosses its edge, and sliding back on selects it
    // again.
    if (onItem && !trackedItem_->isSelected()) trackedItem_->selected();
    if (!onItem && trackedItem_->isSelected()) trackedItem_->unselected();
}

void Menu::touchEnded(const Touch& touch) {
    if (!isTracking(touch.id)) return;
    // This reference outlives stopTracking, which clears the member. Tracking ends before the
    // callback runs, so a callback that removes the menu finds no press left to undo.
    const RefPtr<MenuItem> item = trackedItem_;
    stopTracking();
    // A menu or item switched off while the finger was down (a navigation press elsewhere) stays quiet.
    if (enabled_ && item->isEnabled() && item->getParent() == this && contains(item.get(), touch.location))
        item->activate();
}

void Menu::touchCancelled(const Touch& touch) {
    if (isTracking(touch.id)) stopTracking();
}

void Menu::stopTracking() {
    // Does nothing harmful when no touch is tracked, which onExit relies on. An item the finger
    // has already left is not unselected twice.
    if (trackedItem_ && trackedItem_->isSelected()) trackedItem_->unselected();
    trackedItem_ = nullptr;
    trackedTouch_.reset();
}

}  // namespace sprig
