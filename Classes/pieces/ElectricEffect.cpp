#include "Classes/pieces/ElectricEffect.h"

namespace kelvora {

ElectricEffect::ElectricEffect(SpriteBatch* batch, std::vector<std::string> frames, Node* parent)
    : spriteBatch(batch), glowFrames(std::move(frames)), parentNode(parent) {}

ElectricFlow* ElectricEffect::addFlow(float lifeSpan) {
    ElectricFlow* flow =
        flows.emplace_back(makeRef<ElectricFlow>(glowFrames, spriteBatch, lifeSpan));
    flow->setEffectType(effectType);
    flow->setDensity(density);
    parentNode->addChild(flow, 0);
    return flow;
}

void ElectricEffect::clearFlows() {
    for (ElectricFlow* flow : flows)
        flow->removeFromParent();
    flows.clear();
    spriteBatch->removeAllChildren();
}

void ElectricEffect::update(float dt) {
    for (ElectricFlow* flow : flows)
        flow->update(dt);
}

} // namespace kelvora
