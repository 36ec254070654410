#pragma once

#include "Classes/pieces/ElectricNode.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace kelvora {

enum ElectricEffectType : int {
    ElectricEffectTypeLine,
    ElectricEffectTypeBezier,
    ElectricEffectTypeCatmullRom,
};

/// One bolt: a line through jittering control points, with a glow on each of its samples. It steps
/// itself while it is on stage.
class ElectricFlow : public Node {
public:
    /// The glows go into `batch`, which becomes additive. A life span of 0 means the default.
    ElectricFlow(std::vector<std::string> frames, SpriteBatch* batch, float seconds);

    void AddNode(Point anchor, float radius, float speed);
    void Reset();

    const std::vector<ElectricNode>& getElectricNodeList() const { return nodes; }
    void setElectricNodeList(std::vector<ElectricNode> list) { nodes = std::move(list); }
    float getLifeSpan() const { return lifeSpan; }
    void setLifeSpan(float seconds) { lifeSpan = seconds; }
    float getAge() const { return age; }
    void setAge(float seconds) { age = seconds; }
    /// Does not tint the bolt: its line is always white and its glows grey.
    Colour getColor() const { return boltColour; }
    void setColor(Colour value) { boltColour = value; }
    /// Samples between two control points.
    int getDensity() const { return density; }
    void setDensity(int samples) { density = samples; }
    ElectricEffectType getEffectType() const { return effectType; }
    void setEffectType(ElectricEffectType type) { effectType = type; }

    void update(float dt) override;
    void onEnter() override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void makeGlows(std::size_t count);
    void placeGlows(const std::vector<Point>& samples);

    Ref<SpriteBatch> glowBatch;
    std::vector<std::string> glowFrames;
    std::string currentFrame;
    std::vector<Ref<Sprite>> glowSprites;
    std::vector<ElectricNode> nodes;
    float lifeSpan = 0.2f;
    float age = 0;
    Colour boltColour{255, 255, 255};
    int density = 10;
    ElectricEffectType effectType = ElectricEffectTypeCatmullRom;
};

} // namespace kelvora
