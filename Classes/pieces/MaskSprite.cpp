/*
 * Shows a jewel type's flash frames once and then hides the sprite.
 */
#include "Classes/pieces/MaskSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/JewelArt.h"

namespace kelvora {
namespace {

constexpr int FRAMES = 3;
constexpr float SECONDS_PER_FRAME = 0.02f;

} // namespace

void MaskSprite::changeTexture(jewels_type type) {
    stopAllActions();
    const std::string_view key = artOf(type).flash;
    showFrame(numberedFrameName(key, 1));
    flash = actions::animate(numberedFrames(key, 1, FRAMES), SECONDS_PER_FRAME);
    if (isVisible())
        runAction(flash);
}

// One step notices that the flash has stopped, and the step after it hides the sprite.
void MaskSprite::update(float /*dt*/) {
    if (played)
        setVisible(false);
    else
        played = !flash->isRunning();
}

} // namespace kelvora
