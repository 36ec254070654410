/*
 * Counts ticks for each started schedule and calls back when its interval is full.
 */
#include "engine/app/Schedule.h"

#include "engine/base/ListenerList.h"

#include <cmath>

namespace kelvora {
namespace {

auto& started = *new ListenerList<Schedule>;

} // namespace

Schedule::Schedule(std::function<void(float)> callback, Object* owner)
    : callback(std::move(callback)), owner(owner) {}

void Schedule::start(float intervalSeconds) {
    if (!isStarted()) {
        gatheredTicks = 0;
        started.add(this);
    }
    // Half a second becomes 30 ticks; zero becomes one.
    intervalTicks = std::max(1, static_cast<int>(std::lround(intervalSeconds * TICKS_PER_SECOND)));
}

void Schedule::stop() {
    if (isStarted())
        started.remove(this);
    intervalTicks = 0;
}

void Schedule::tickAll() {
    started.forEach([](Schedule& schedule) { schedule.tick(); });
}

void Schedule::tick() {
    if (paused || ++gatheredTicks < intervalTicks)
        return;
    // The count is reset before the callback, which may stop or restart the schedule. If the
    // interval was shortened meanwhile, the time passed on is what was really gathered.
    const float dt = static_cast<float>(std::exchange(gatheredTicks, 0)) / TICKS_PER_SECOND;
    const Ref<Object> alive = owner;
    callback(dt);
}

} // namespace kelvora
