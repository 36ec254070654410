/*
 * Answers the system time unless a fixed time has been set in its place.
 */
#include "Classes/core/WallClock.h"

namespace kelvora {
namespace {

std::optional<std::time_t> fixedTime;

} // namespace

std::time_t currentTime() {
    return fixedTime ? *fixedTime : std::time(nullptr);
}

void fixCurrentTime(std::optional<std::time_t> time) {
    fixedTime = time;
}

} // namespace kelvora
