#pragma once

#include "engine/scene/Sprite.h"

namespace kelvora {

/// A sprite whose update() runs every tick while it is on stage.
class SteppedSprite : public Sprite {
public:
    void onEnter() override {
        Sprite::onEnter();
        scheduleUpdate();
    }

    void onExit() override {
        unscheduleUpdate();
        Sprite::onExit();
    }
};

} // namespace kelvora
