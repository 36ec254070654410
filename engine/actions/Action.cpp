#include "engine/actions/Action.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace kelvora {
namespace {

// Durations are floats and ticks are sixtieths, so an end that falls on a tick misses it by a hair.
constexpr double TOLERANCE = 1e-4;

} // namespace

void Action::start(Node& node) {
    target = &node;
    elapsed = 0;
    done = false;
    ++run;
    onStart();
}

void Action::advanceTo(double seconds) {
    if (!isRunning())
        return;
    const bool last = seconds >= duration - TOLERANCE;
    const unsigned thisRun = run;
    elapsed = last ? duration : std::max(seconds, 0.0);
    onAdvance(elapsed);
    if (last && run == thisRun) {
        stop();
        done = true;
    }
}

void Action::stop() {
    if (!isRunning())
        return;
    ++run;
    onStop();
    target = nullptr;
}

void Action::claimPosition() {
    target->mover = this;
}

bool Action::ownsPosition() const {
    return target->mover == this;
}

} // namespace kelvora
