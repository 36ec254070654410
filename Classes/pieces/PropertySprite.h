#pragma once

#include "Classes/pieces/JewelTypes.h"
#include "engine/scene/Sprite.h"

namespace kelvora {

/// The badge of an item, and the item's clock: steady, then blinking, then over. Its piece steps
/// it.
class PropertySprite : public Sprite {
public:
    explicit PropertySprite(PROPERTY_TYPE item);

    /// Whether the showing is over.
    bool getIsShow() const { return over; }
    void setIsShow(bool isOver) { over = isOver; }
    /// Whether the clock has been started.
    bool getIsFirstShow() const { return started; }
    void setIsFirstShow(bool isStarted) { started = isStarted; }

    void update(float dt) override;

private:
    void blink(float dt);

    // Doubles, since a float that adds up 1200 ticks is off by a frame.
    double shownTime = 0;
    double blinkTime = 0;
    bool over = false;
    bool started = false;
};

} // namespace kelvora
