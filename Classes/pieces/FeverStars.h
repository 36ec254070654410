#pragma once

#include "engine/scene/ParticleSystem.h"

namespace kelvora {

/// The stars that a fire blast throws in fever time. Nothing is built before the first burst.
class FeverStars {
public:
    /// The scale multiplies the stars' speed and size: JEWELS_GLOBAL_SCALE in play, 1 in the help.
    explicit FeverStars(float scale) : scale(scale) {}

    /// Bursts at a point of the batch, in place of the burst before.
    void addFeverTimeParticle(ParticleBatch& batch, Point point);

    /// Null before the first burst.
    ParticleSystem* getParticles() const { return stars; }

private:
    void initFeverTimeParticle(ParticleBatch& batch);

    float scale;
    Ref<ParticleSystem> stars;
};

} // namespace kelvora
