/*
 * Plays a word of praise in phases: it waits at scale 0, grows until it passes 0.9, then shrinks
 * slightly each tick until its timer ends and it removes itself. Visibility is checked before the
 * phase, so hiding the sprite ends it at any point.
 */
#include "Classes/pieces/TipsSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/KeepInView.h"

#include <array>

namespace kelvora {
namespace {

// In the order of TIPS_TYPE.
constexpr std::array FRAME_KEYS{"play_text_cool", "play_text_goodjob", "play_text_excellent"};

// It grows quickly at first, and slowly for the last stretch.
constexpr float QUICK_GROWTH = 0.015f;
constexpr float SLOW_FROM_SCALE = 0.8f;
constexpr float SLOW_GROWTH = 0.008f;
constexpr float FULL_SCALE = 0.9f;
constexpr float SHRINK_STEP = 0.001f;

} // namespace

TipsSprite* TipsSprite::create(TIPS_TYPE type) {
    auto* praise = make<TipsSprite>();
    return praise->initWithTipsType(type) ? praise : nullptr;
}

bool TipsSprite::initWithTipsType(TIPS_TYPE type) {
    // Scale 0 keeps the waiting word unseen; setVisible(false) would make the first update remove
    // it.
    setScale(0);
    // The range test comes first because the type indexes FRAME_KEYS.
    return type >= TIPS_COOL && type <= TIPS_EXCELLENT && showFrame(resourceName(FRAME_KEYS[type]));
}

void TipsSprite::update(float dt) {
    if (!isVisible())
        removeFromParent();
    else if (phase == Phase::growing)
        grow();
    else if (phase == Phase::shrinking)
        shrink(dt);
    else if (waitTimer.run(dt))
        phase = Phase::growing;
}

void TipsSprite::grow() {
    keepInView(*this, getContentSize().width);
    // About 54 quick steps lead to 0.81, then 12 slow ones to 0.906, the first scale above the
    // limit.
    setScale(getScale() + (getScale() < SLOW_FROM_SCALE ? QUICK_GROWTH : SLOW_GROWTH));
    if (getScale() > FULL_SCALE)
        phase = Phase::shrinking;
}

void TipsSprite::shrink(float dt) {
    if (!shrinkTimer.run(dt)) {
        setScale(getScale() - SHRINK_STEP);
        return;
    }
    setVisible(false);
    removeFromParent();
}

} // namespace kelvora
