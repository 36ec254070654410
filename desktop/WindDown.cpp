/*
 * Keeps the director ticking for a limited time, then puts back the paused and drawing states
 * noted at the start.
 */
#include "desktop/WindDown.h"

#include "engine/app/Director.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

void WindDown::start() {
    // Ending an earlier run first keeps its temporary states from being noted as the handler's.
    finish();
    const double seconds = std::min(Node::secondsToRest(), MOST_SECONDS);
    ticksLeft = static_cast<int>(std::ceil(seconds * TICKS_PER_SECOND));
    if (!isRunning())
        return;
    Director& director = Director::shared();
    wasPaused = director.isPaused();
    wasDrawing = director.isDrawing();
    director.resume();
    director.startDrawing();
}

void WindDown::tick() {
    Director::shared().tick();
    // The last tick leaves the count at 1, since finish() restores nothing once it is 0.
    if (ticksLeft > 1)
        --ticksLeft;
    else
        finish();
}

void WindDown::finish() {
    if (std::exchange(ticksLeft, 0) <= 0)
        return;
    Director& director = Director::shared();
    if (wasPaused)
        director.pause();
    if (!wasDrawing)
        director.stopDrawing();
}

} // namespace kelvora
