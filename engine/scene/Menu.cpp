/*
 * Turns touches into presses of buttons. A menu follows one touch at a time: its beginning picks
 * an item, its moves shift the pressed look to whatever answering item lies under the finger, and
 * its end activates the item still pressed. The dispatcher also asks the menu for the places of
 * its items, and the menu remembers the last answer to tell which items are new, moved or gone.
 */
#include "engine/scene/Menu.h"

#include "engine/input/InputDispatcher.h"

#include <algorithm>

namespace kelvora {

// Neither sprite may be null. The normal one alone sets the item's size, and so the box that takes
// touches; the other is centred in it whatever its own size.
MenuItem::MenuItem(Sprite* normal, Sprite* selectedLook, Handler onActivate)
    : normalImage(normal), selectedImage(selectedLook), handler(std::move(onActivate)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(normalImage->getContentSize());
    for (Sprite* image : {normalImage, selectedImage}) {
        image->setPosition(getContentSize().centre());
        addChild(image);
    }
    showLook();
}

MenuItem* MenuItem::fromFrames(std::string_view normal, std::string_view selected,
                               Handler handler) {
    return make<MenuItem>(Sprite::fromFrame(normal), Sprite::fromFrame(selected),
                          std::move(handler));
}

MenuItem* MenuItem::fromFiles(std::string_view normal, std::string_view selected, Handler handler) {
    return make<MenuItem>(Sprite::fromFile(normal), Sprite::fromFile(selected), std::move(handler));
}

void MenuItem::setSelected(bool select) {
    selected = select;
    showLook();
}

void MenuItem::setPressed(bool press) {
    pressed = press;
    showLook();
}

void MenuItem::showLook() {
    normalImage->setVisible(!selected && !pressed);
    selectedImage->setVisible(selected || pressed);
}

void MenuItem::activate() {
    // The handler may remove the item from its menu, which could drop the last other reference
    // while the handler still runs.
    const Ref<MenuItem> alive = this;
    // The handler finds isSelected() already false, so a toggle can't learn its former state from
    // it.
    setSelected(false);
    if (handler)
        handler(this);
}

Menu::Menu(const std::vector<MenuItem*>& items) {
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items)
        addChild(item);
}

// Each item gets its own copy of the condition, and items added to the tree later get none. An
// empty function lets the items answer at any time again.
void Menu::setItemsAnswerWhile(Node& tree, const std::function<bool()>& condition) {
    if (auto* item = dynamic_cast<MenuItem*>(&tree))
        item->setAnswersWhile(condition);
    for (Node* child : tree.getChildren())
        setItemsAnswerWhile(*child, condition);
}

bool Menu::onTouchBegan(const Touch& touch) {
    // A second finger is not claimed while the first is followed, so it goes on to the layers
    // after this one.
    if (tracking)
        return false;
    MenuItem* item = findItem(touch);
    if (item && !item->isAnswering()) {
        // Taken, so that it reaches nothing beneath either, but it presses nothing.
        tracking = true;
        ignoring = true;
        return true;
    }
    press(item);
    // A touch that hits no item is not claimed either, so the menu swallows nothing between its
    // buttons.
    tracking = pressedItem != nullptr;
    return tracking;
}

void Menu::onTouchMoved(const Touch& touch) {
    // A touch that began on a silent item stays without effect to its end, even if the item's
    // condition comes to hold meanwhile.
    if (ignoring)
        return;
    MenuItem* item = findItem(touch);
    press(item && item->isAnswering() ? item : nullptr);
}

void Menu::onTouchEnded(const Touch&) {
    // The reference is taken before stopTracking() clears pressedItem. Tracking ends before the
    // handler runs, so a handler that removes or reuses the menu finds no touch in progress.
    const Ref<MenuItem> item = pressedItem;
    stopTracking();
    // It may have been hidden, disabled or silenced while the finger was down.
    if (item && item->isEnabled() && item->isShowing() && item->isAnswering())
        item->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    stopTracking();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
    standing.clear(); // the dispatcher has noted where they stood
}

std::vector<TouchArea> Menu::getTouchAreas() {
    InputDispatcher& input = InputDispatcher::shared();
    const auto find = [](std::vector<StandingItem>& items, const MenuItem* item) {
        return std::ranges::find_if(items,
                                    [item](const auto& entry) { return entry.item == item; });
    };
    std::vector<StandingItem> now;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isEnabled() || !item->isShowing())
            continue;
        const auto before = find(standing, item);
        // An item first seen at tick 40 that has moved by tick 55 reports its new box but still
        // tick 40. Hidden for one query and shown again at tick 60, it counts as new from 60.
        const long since = before != standing.end() ? before->area.since : input.getTicks();
        now.push_back({item, {item->getBoxInWindow(), since}});
    }
    for (const StandingItem& was : standing)
        if (find(now, was.item.get()) == now.end())
            input.placeChanged(was.area.box);
    standing = std::move(now);
    std::vector<TouchArea> areas;
    for (const StandingItem& item : standing)
        areas.push_back(item.area);
    return areas;
}

// Looks at direct children only, in their order by z, so an item nested deeper is not found.
MenuItem* Menu::findItem(const Touch& touch) const {
    const Point local = toLocal(touch.location);
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isEnabled() && item->isShowing() &&
            item->getBoundingBox().contains(local))
            return item;
    }
    return nullptr;
}

void Menu::press(MenuItem* item) {
    if (pressedItem)
        pressedItem->setPressed(false);
    pressedItem = item;
    if (pressedItem)
        pressedItem->setPressed(true);
}

void Menu::stopTracking() {
    press(nullptr);
    tracking = false;
    ignoring = false;
}

} // namespace kelvora
