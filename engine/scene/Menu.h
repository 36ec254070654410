#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace kelvora {

/// A button of two pictures, anchored at its centre. It takes touches through the Menu that holds
/// it, unless it is hidden or disabled.
class MenuItem : public Node {
public:
    using Handler = std::function<void(Object* sender)>;

    MenuItem(Sprite* normalImage, Sprite* selectedImage, Handler handler);

    static MenuItem* fromFrames(std::string_view normal, std::string_view selected,
                                Handler handler);
    static MenuItem* fromFiles(std::string_view normal, std::string_view selected, Handler handler);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool enable) { enabled = enable; }

    /// The item answers a press only while this holds, as a dialog's buttons do once it stands in
    /// place. While it does not, a press on the item is taken, so that it reaches nothing beneath,
    /// and does nothing: the item does not even look pressed.
    void setAnswersWhile(std::function<bool()> condition) { answersWhile = std::move(condition); }
    bool isAnswering() const { return !answersWhile || answersWhile(); }

    /// The look that stays, as a toggle's does. A finger on the item shows the selected image too.
    bool isSelected() const { return selected; }
    void setSelected(bool select);

    /// Returns to the normal look and then runs the handler, so a look that the handler sets stays.
    void activate();

private:
    friend class Menu;

    void setPressed(bool press);
    void showLook();

    Sprite* normalImage;
    Sprite* selectedImage;
    Handler handler;
    std::function<bool()> answersWhile;
    bool enabled = true;
    bool selected = false;
    bool pressed = false;
};

/// A layer whose MenuItem children answer to touches, before layers of priority 0 are asked.
///
/// Presses reach it where its items stand, each from the moment when it came to be shown and
/// enabled there: the dispatcher keeps a quick press from a button that came after the press was
/// aimed, as when one button's handler brings another into its place, while two quick clicks on one
/// button still press it twice. An item looks pressed only while letting go of it would make it
/// answer.
class Menu : public Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;

    /// Where items overlap, the earlier one takes the touch.
    explicit Menu(const std::vector<MenuItem*>& items = {});

    /// Has every item in the tree answer only while the condition holds.
    static void setItemsAnswerWhile(Node& tree, const std::function<bool()>& condition);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;
    /// Where its items stand, each since it came to be shown and enabled: a button that moves, as
    /// one that slides into place, is still the button that the player saw. The places of items
    /// gone since it was last asked are told to the dispatcher.
    std::vector<TouchArea> getTouchAreas() override;

private:
    struct StandingItem {
        Ref<MenuItem> item;
        TouchArea area;
    };

    MenuItem* findItem(const Touch& touch) const;
    void press(MenuItem* item);
    void stopTracking();

    Ref<MenuItem> pressedItem;
    bool tracking = false;
    bool ignoring = false;              // the touch being tracked presses nothing
    std::vector<StandingItem> standing; // as when the dispatcher last asked
};

/// A handler that calls a member function: `handlerOf(this, &Dialog::okPressed)`.
template <class Owner, class Class>
MenuItem::Handler handlerOf(Owner* owner, void (Class::*method)(Object*)) {
    return [owner, method](Object* sender) { (owner->*method)(sender); };
}

} // namespace kelvora
