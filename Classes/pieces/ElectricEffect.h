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

    const std::vector<Ref<ElectricFlow>>& getElectricFlowList() const { return ElectricFlowList; }
    void setElectricFlowList(std::vector<Ref<ElectricFlow>> list) {
        ElectricFlowList = std::move(list);
    }
    float getSpeedFactor() const { return SpeedFactor; }
    void setSpeedFactor(float factor) { SpeedFactor = factor; }

    // These reach only the bolts added afterwards.
    const std::vector<std::string>& getTextureList() const { return TextureList; }
    void setTextureList(std::vector<std::string> frames) { TextureList = std::move(frames); }
    int getDensity() const { return Density; }
    void setDensity(int samples) { Density = samples; }
    ElectricEffectType getEffectType() const { return EffectType; }
    void setEffectType(ElectricEffectType type) { EffectType = type; }

private:
    Ref<SpriteBatch> spriteBatch;
    Node* parentNode;
    std::vector<Ref<ElectricFlow>> ElectricFlowList;
    /// The glow frames handed to every bolt.
    std::vector<std::string> TextureList;
    float SpeedFactor = 1;
    int Density = 10;
    ElectricEffectType EffectType = ElectricEffectTypeCatmullRom;
};

} // namespace kelvora
