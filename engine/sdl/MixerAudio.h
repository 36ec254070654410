#pragma once

#include "engine/audio/Audio.h"

namespace kelvora {

/// Sound through the system's device, or null when there is none.
std::unique_ptr<Audio> openMixerAudio();

} // namespace kelvora
