#pragma once

#include "Classes/core/TimeContrl.h"
#include "Classes/pieces/SteppedSprite.h"

namespace kelvora {

enum CART_STATE : int {
    CART_NORMAL,
    CART_MOVING, ///< its wheels turn; the owner moves it
    CART_ON,     ///< blinks for a while, to invite a purchase
};

/// The mine cart that offers more miners. It steps itself.
class CartSprite : public SteppedSprite {
public:
    /// Null when its picture is missing.
    static CartSprite* create();

    CART_STATE getState() const { return state; }
    void changeState(CART_STATE next);

    /// Where it can be tapped, in the window.
    Rect getRect() const;
    /// A rolling cart cannot be tapped.
    bool isCollision(Point point) const;

    void update(float dt) override;
    void onEnter() override;

private:
    void initAllAnimate();

    CART_STATE state = CART_NORMAL;
    TimeContrl blinkTimer{2.0f};
    Ref<Action> rolling;
    Ref<Action> blinking;
};

} // namespace kelvora
