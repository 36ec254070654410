/*
 * Builds a single particle system at the first burst and from then on only moves and restarts it.
 * The batch passed and the picture drawn that first time therefore stay in use for later bursts.
 */
#include "Classes/pieces/FeverStars.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr int STARS = 100;

// At 100 * 50 = 5000 stars a second, all 100 are out after 0.02 seconds, well within the duration
// of 0.1.
ParticleSettings burstOf(float starHeight, float scale) {
    return {.totalParticles = STARS,
            .duration = 0.1f,
            .emissionRate = STARS * 50,
            .gravity = {0, -300},
            .speed = {200 * scale, 100 * scale},
            .angle = {90, 90},
            .positionVariance = {10, 10},
            .life = {3, 0.25f},
            .endSpin = {180, 720},
            .startSize = {0, 1.5f * starHeight * scale},
            .endSize = {ParticleSettings::SAME_AS_START}};
}

} // namespace

void FeverStars::addFeverTimeParticle(ParticleBatch& batch, Point point) {
    if (!stars)
        initFeverTimeParticle(batch);
    stars->setPosition(point);
    stars->restart();
}

void FeverStars::initFeverTimeParticle(ParticleBatch& batch) {
    SpriteFrame* star =
        frameFor(Config::getRandomNumber(0, 2) == 1 ? "play_item_star2" : "play_item_star1");
    stars = makeRef<ParticleSystem>(star, burstOf(star ? star->size.height : 0, scale));
    batch.addChild(stars);
}

} // namespace kelvora
