#pragma once

#include "engine/base/Object.h"

#include <functional>

namespace kelvora {

/// Time advances in ticks of exactly this length, whatever the monitor's rate.
inline constexpr int TICKS_PER_SECOND = 60;
inline constexpr float TICK_SECONDS = 1.0f / TICKS_PER_SECOND;

/// A callback that runs at an interval, rounded to whole ticks, from start() until stop() or its
/// own end. Schedules run in the order in which they were started, from the next tick on.
class Schedule {
public:
    /// The owner, if there is one, is kept alive while the callback runs.
    explicit Schedule(std::function<void(float dt)> callback, Object* owner = nullptr);
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;
    ~Schedule() { stop(); }

    /// Starting a schedule that is already started only changes its interval.
    void start(float intervalSeconds = TICK_SECONDS);
    void stop();
    bool isStarted() const { return intervalTicks > 0; }

    /// A paused schedule keeps its place in the order and the time that it has gathered.
    void setPaused(bool pause) { paused = pause; }

    /// One tick of every started schedule; for the director.
    static void tickAll();

private:
    void tick();

    std::function<void(float)> callback;
    Object* owner;
    int intervalTicks = 0;
    int gatheredTicks = 0;
    bool paused = false;
};

} // namespace kelvora
