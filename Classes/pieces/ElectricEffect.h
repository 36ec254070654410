#pragma once

#include "Classes/pieces/ElectricFlow.h"

namespace kelvora {

/// A group of bolts with one parent, one batch for their glows and one look.
class ElectricEffect : public Object {
public:
    /// `frames` names the glow pictures. The parent must outlive the effect's use.
    ElectricEffect(SpriteBatch* batch, std::vector<std::string> frames, Node* parent);

    /// A new bolt, already a child of the parent; the caller adds its control points.
    ElectricFlow* addFlow(float lifeSpan);
    /// Takes the bolts away, and every glow of the batch: those of other effects too.
    void clearFlows();
    /// A further step of every bolt, on top of the one that it makes by itself.
    void update(float dt);

    const std::vector<Ref<ElectricFlow>>& getElectricFlowList() const { return flows; }
    void setElectricFlowList(std::vector<Ref<ElectricFlow>> list) { flows = std::move(list); }
    float getSpeedFactor() const { return speedFactor; }
    void setSpeedFactor(float factor) { speedFactor = factor; }

    // These reach only the bolts added afterwards.
    const std::vector<std::string>& getTextureList() const { return glowFrames; }
    void setTextureList(std::vector<std::string> frames) { glowFrames = std::move(frames); }
    int getDensity() const { return density; }
    void setDensity(int samples) { density = samples; }
    ElectricEffectType getEffectType() const { return effectType; }
    void setEffectType(ElectricEffectType type) { effectType = type; }

private:
    Ref<SpriteBatch> spriteBatch;
    std::vector<std::string> glowFrames;
    Node* parentNode;
    std::vector<Ref<ElectricFlow>> flows;
    float speedFactor = 1;
    int density = 10;
    ElectricEffectType effectType = ElectricEffectTypeCatmullRom;
};

} // namespace kelvora
