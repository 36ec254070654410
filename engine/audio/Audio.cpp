/*
 * Keeps one audio object that is never null, since installing null makes a new silent one.
 */
#include "engine/audio/Audio.h"

namespace kelvora {
namespace {

auto& installed = *new std::unique_ptr<Audio>(std::make_unique<Audio>());

} // namespace

Audio& Audio::shared() {
    return *installed;
}

void Audio::install(std::unique_ptr<Audio> audio) {
    installed = audio ? std::move(audio) : std::make_unique<Audio>();
}

} // namespace kelvora
