#include "Classes/pieces/MaskSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/JewelArt.h"

namespace kelvora {
namespace {

constexpr int FRAMES = 3;
constexpr float SECONDS_PER_FRAME = 0.02f;

} // namespace

MaskSprite::MaskSprite(jewels_type type) {
    const std::string_view key = artOf(type).flash;
    showFrame(numberedFrameName(key, 1));
    flash = runAction(actions::animate(numberedFrames(key, 1, FRAMES), SECONDS_PER_FRAME));
}

void MaskSprite::update(float /*dt*/) {
    if (played)
        setVisible(false);
    else
        played = !flash->isRunning();
}

} // namespace kelvora
