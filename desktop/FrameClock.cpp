/*
 * Moves the next tick's time on by one tick for each tick due, and past the cap restarts it from
 * now.
 */
#include "desktop/FrameClock.h"

#include "engine/app/Schedule.h"

namespace kelvora {

int FrameClock::takeDueTicks(double now) {
    constexpr double TICK = 1.0 / TICKS_PER_SECOND;
    int due = 0;
    for (; nextTick <= now && due < MOST_TICKS_AT_ONCE; ++due)
        nextTick += TICK;
    if (nextTick <= now)
        nextTick = now + TICK;
    return due;
}

} // namespace kelvora
