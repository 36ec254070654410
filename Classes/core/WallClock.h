#pragma once

#include <ctime>
#include <optional>

namespace kelvora {

/// The calendar time in seconds. It seeds the random generator and ages the feed's cache.
std::time_t currentTime();

/// Stops the clock at a time, so that a run repeats itself, or lets it run again.
void fixCurrentTime(std::optional<std::time_t> time);

} // namespace kelvora
