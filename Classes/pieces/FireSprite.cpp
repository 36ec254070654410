/*
 * Shows the first flame frame of a jewel's type and, on demand, loops the whole series. The loop
 * is built at the first start and kept, so later stops and starts reuse the same action.
 */
#include "Classes/pieces/FireSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/JewelArt.h"

namespace kelvora {
namespace {

constexpr int MOST_FRAMES = 30;
constexpr float SECONDS_PER_FRAME = 0.1f;

/// A pattern with fewer frames gives a shorter cycle.
std::vector<SpriteFrame*> flameFrames(std::string_view key) {
    const SpriteFrameCache& cache = SpriteFrameCache::shared();
    std::vector<SpriteFrame*> frames;
    // Frames count from 1 and the first missing number ends the series: with 1 to 12 present, a
    // cycle takes 1.2 seconds.
    for (int number = 1; number <= MOST_FRAMES; ++number) {
        const std::string name = numberedFrameName(key, number);
        if (!cache.hasFrame(name))
            break;
        frames.push_back(cache.getFrame(name));
    }
    return frames;
}

} // namespace

void FireSprite::changeTexture(jewels_type newType) {
    type = newType;
    showFrame(numberedFrameName(artOf(type).fire, 1));
}

void FireSprite::startFireAction() {
    if (!flames) {
        flames = actions::repeatForever(actions::animate(
            flameFrames(artOf(type).fire), SECONDS_PER_FRAME, actions::Afterwards::restoreFrame));
    }
    if (!flames->isRunning())
        runAction(flames);
}

void FireSprite::stopFireAction() {
    stopAction(flames);
}

} // namespace kelvora
