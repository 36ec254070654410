#pragma once

namespace kelvora {

/// Turns real time, in seconds, into ticks of fixed length.
class FrameClock {
public:
    /// After a stall the game catches up this much and lets the rest of the time go.
    static constexpr int MOST_TICKS_AT_ONCE = 4;

    /// The next tick is due at once.
    void restart(double now) { nextTick = now; }

    /// How many ticks to run now; they then count as run.
    int takeDueTicks(double now);
    /// Not above 0 when one is due.
    double secondsToNextTick(double now) const { return nextTick - now; }

private:
    double nextTick = 0;
};

} // namespace kelvora
