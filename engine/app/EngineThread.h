#pragma once

#include <functional>

namespace kelvora {

/// Hands work to the engine's thread. May be called from any thread.
void postToEngineThread(std::function<void()> work);

/// Carries out what was posted, in order. Every tick does so; while no ticks run (in the
/// background, and before exit) the host does.
void runPostedWork();

/// Called, on the posting thread, whenever work is posted, so that a sleeping host wakes up.
void setPostedWorkAlarm(std::function<void()> alarm);

} // namespace kelvora
