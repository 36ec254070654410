#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <random>

namespace kelvora {

/// A value drawn for each particle from `mean` - `variance` to `mean` + `variance`.
struct Varied {
    float mean = 0;
    float variance = 0;
};

struct ParticleSettings {
    /// As the end size's mean: each particle keeps its start size.
    static constexpr float SAME_AS_START = -1;

    int totalParticles = 0;
    /// Seconds that one emission lasts, and particles per second during it.
    float duration = 0;
    float emissionRate = 0;
    Point gravity{};
    Varied speed{};
    /// Degrees, counter-clockwise from the x axis.
    Varied angle{};
    Point positionVariance{};
    Varied life{};
    Varied startSpin{};
    Varied endSpin{};
    /// The side of a particle's square, in points.
    Varied startSize{};
    Varied endSize{};
};

/// Throws square particles that fall under gravity. Those in flight stay where they are when the
/// system is moved within its parent. It has random numbers of its own, so it never disturbs a
/// game's.
class ParticleSystem : public Node {
public:
    /// The system starts out stopped. With a null frame it draws nothing.
    ParticleSystem(SpriteFrame* frame, const ParticleSettings& settings);

    void setFrame(SpriteFrame* newFrame) { frame = newFrame; }
    SpriteFrame* getFrame() const { return frame; }

    /// Drops the particles in flight and begins an emission.
    void restart();
    /// Ends the emission; the particles in flight live on.
    void stop() { emitting = false; }
    int getParticleCount() const { return static_cast<int>(particles.size()); }

    void update(float dt) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Particle {
        Point position; // in the parent's space
        Point velocity;
        float life;
        float size;
        float growth;
        float spin;
        float spinRate;
    };

    void emit(float dt);
    Particle newParticle();
    float pick(Varied value);

    Ref<SpriteFrame> frame;
    ParticleSettings settings;
    std::vector<Particle> particles;
    std::minstd_rand random;
    float emissionTime = 0;
    float owed = 0; // the fraction of a particle left over from the last tick
    bool emitting = false;
};

/// Only groups, like SpriteBatch.
using ParticleBatch = Node;

} // namespace kelvora
