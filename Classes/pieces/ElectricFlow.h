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

    const std::vector<ElectricNode>& getElectricNodeList() const { return ElectricNodeList; }
    void setElectricNodeList(std::vector<ElectricNode> list) { ElectricNodeList = std::move(list); }
    float getLifeSpan() const { return LifeSpan; }
    void setLifeSpan(float seconds) { LifeSpan = seconds; }
    float getAge() const { return Age; }
    void setAge(float seconds) { Age = seconds; }
    /// Does not tint the bolt: its line is always white and its glows grey.
    Colour getColor() const { return Color; }
    void setColor(Colour value) { Color = value; }
    /// Samples between two control points.
    int getDensity() const { return Density; }
    void setDensity(int samples) { Density = samples; }
    ElectricEffectType getEffectType() const { return EffectType; }
    void setEffectType(ElectricEffectType type) { EffectType = type; }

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
    std::vector<ElectricNode> ElectricNodeList;
    float LifeSpan = 0.2f;
    float Age = 0;
    Colour Color{255, 255, 255};
    int Density = 10;
    ElectricEffectType EffectType = ElectricEffectTypeCatmullRom;
};

} // namespace kelvora
