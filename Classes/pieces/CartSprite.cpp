/*
 * Switches a cart between a still picture, a rolling loop and a blinking loop. A state change
 * stops both loops and at most shows the still picture; the next update() starts the loop of the
 * new state. The blink ends itself when its timer fires, while rolling goes on until somebody
 * changes the state. The loops are built on the first entry to the stage, so outside the still
 * state update() needs onEnter() to have run.
 */
#include "Classes/pieces/CartSprite.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr std::string_view STILL_KEY = "play_item_cart_normal";
/// The rolling frames draw the cart lower within their picture than the still ones do.
constexpr Point DROP_AFTER_ROLLING{0, -30};

} // namespace

CartSprite* CartSprite::create() {
    auto* cart = make<CartSprite>();
    return cart->showFrame(resourceName(STILL_KEY)) ? cart : nullptr;
}

void CartSprite::initAllAnimate() {
    rolling = actions::repeatForever(actions::animate(numberedFrames("play_animate_cart", 1, 6),
                                                      0.04f, actions::Afterwards::restoreFrame));
    blinking = actions::repeatForever(
        actions::animate({frameFor(STILL_KEY), frameFor("play_item_cart_on")}, 0.2f));
}

void CartSprite::onEnter() {
    SteppedSprite::onEnter();
    if (!rolling)
        initAllAnimate();
}

void CartSprite::changeState(CART_STATE next) {
    // Not every action: the owner's move across the screen goes on.
    stopAction(rolling);
    stopAction(blinking);
    if (next == CART_NORMAL)
        showFrame(resourceName(STILL_KEY));
    // Only leaving the rolling state shifts the cart, so setting CART_MOVING twice moves nothing.
    if (state == CART_MOVING && next != CART_MOVING)
        shiftBy(DROP_AFTER_ROLLING);
    state = next;
}

void CartSprite::update(float dt) {
    if (state == CART_NORMAL)
        return;
    Action* look = state == CART_MOVING ? rolling : blinking;
    if (!look->isRunning())
        runAction(look);
    if (state == CART_ON && blinkTimer.run(dt))
        changeState(CART_NORMAL);
}

Rect CartSprite::getRect() const {
    return Rect::around(getPosition() + Point{0, halfTallOffset()}, getContentSize());
}

bool CartSprite::isCollision(Point point) const {
    return state != CART_MOVING && getRect().contains(point);
}

} // namespace kelvora
