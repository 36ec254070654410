/*
 * Simulates square particles in the parent's space and draws each as a quad. restart() schedules
 * the update; each tick first emits while the emission lasts, then moves and ages the particles
 * and drops those whose life is over. The update unschedules itself once the emission has ended
 * and the last particle is gone, so a stopped system costs nothing until the next restart().
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace kelvora {
namespace {

std::uint_fast32_t nextSeed() {
    // Default-seeded and shared, so systems created in the same order get the same seeds on every
    // run.
    static std::mt19937 seeds;
    return seeds();
}

} // namespace

ParticleSystem::ParticleSystem(SpriteFrame* frame, const ParticleSettings& settings)
    : frame(frame), settings(settings), random(nextSeed()) {}

void ParticleSystem::restart() {
    particles.clear();
    emissionTime = 0;
    owed = 0;
    emitting = true;
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (emitting)
        emit(dt);
    for (Particle& particle : particles) {
        particle.velocity += settings.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.size = std::max(0.0f, particle.size + particle.growth * dt);
        particle.spin += particle.spinRate * dt;
        particle.life -= dt;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.life <= 0; });
    if (!emitting && particles.empty())
        unscheduleUpdate();
}

void ParticleSystem::emit(float dt) {
    // At 50 per second and a tick of 0.03 s, 1.5 are owed: one is thrown and 0.5 carried over.
    // What the cap holds back stays owed and comes out when there is room.
    owed += settings.emissionRate * dt;
    for (; owed >= 1 && getParticleCount() < settings.totalParticles; --owed)
        particles.push_back(newParticle());
    emissionTime += dt;
    emitting = emissionTime < settings.duration;
}

ParticleSystem::Particle ParticleSystem::newParticle() {
    // A life of at least one tick keeps the divisions by it below from dividing by zero.
    const float life = std::max(TICK_SECONDS, pick(settings.life));
    const float size = std::max(0.0f, pick(settings.startSize));
    const bool keepsSize = settings.endSize.mean == ParticleSettings::SAME_AS_START;
    const float endSize = keepsSize ? size : std::max(0.0f, pick(settings.endSize));
    const float spin = pick(settings.startSpin);
    const Point scatter{pick({0, settings.positionVariance.x}),
                        pick({0, settings.positionVariance.y})};
    const Point heading = direction(pick(settings.angle));
    return {.position = getPosition() + scatter,
            .velocity = heading * pick(settings.speed),
            .life = life,
            .size = size,
            .growth = (endSize - size) / life,
            .spin = spin,
            .spinRate = (pick(settings.endSpin) - spin) / life};
}

float ParticleSystem::pick(Varied value) {
    return value.mean + value.variance * std::uniform_real_distribution<float>(-1, 1)(random);
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    if (!frame)
        return;
    DrawState particleState = state;
    for (const Particle& particle : particles) {
        // Negated because direction() counts counter-clockwise, so a positive spin turns
        // clockwise.
        const Point across = direction(-particle.spin);
        particleState.transform =
            state.transform *
            Transform{across, {-across.y, across.x}, particle.position - getPosition()};
        renderer.drawQuad(particleState, *frame->texture, frame->pixels,
                          Rect::around({}, {particle.size, particle.size}), toRgba(getColour()));
    }
}

} // namespace kelvora
