/*
 * Steps an item's badge through its clock: visible for 15 seconds, blinking until 20, then hidden
 * and over. No time counts until setIsFirstShow(true).
 */
#include "Classes/pieces/PropertySprite.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr double STEADY_SECONDS = 15;
constexpr double LIFE_SECONDS = 20;
constexpr double BLINK_SECONDS = 0.2;

} // namespace

PropertySprite::PropertySprite(PROPERTY_TYPE item) {
    showFrame(resourceName(item == PROPERTY_SWITCH ? "play_item_switch" : "play_item_watch"));
}

void PropertySprite::update(float dt) {
    if (!started || over)
        return;
    shownTime += dt;
    if (shownTime < STEADY_SECONDS) {
        setVisible(true);
    } else if (shownTime < LIFE_SECONDS) {
        blink(dt);
    } else {
        // With both clocks back at zero, clearing the over flag is enough to play the whole
        // showing again.
        shownTime = blinkTime = 0;
        over = true;
        setVisible(false);
    }
}

void PropertySprite::blink(float dt) {
    blinkTime += dt;
    if (blinkTime < BLINK_SECONDS)
        return;
    blinkTime = 0;
    setVisible(!isVisible());
}

} // namespace kelvora
