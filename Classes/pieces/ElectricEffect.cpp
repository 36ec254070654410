/*
 * Hands each new bolt the group's present frames, batch, curve and density, holds a reference to
 * it and hangs it on the parent. Clearing detaches the bolts before the list lets go of them, then
 * empties the batch they share.
 */
#include "Classes/pieces/ElectricEffect.h"

namespace kelvora {

ElectricEffect::ElectricEffect(SpriteBatch* batch, std::vector<std::string> frames, Node* parent)
    : spriteBatch(batch), parentNode(parent), TextureList(std::move(frames)) {}

ElectricFlow* ElectricEffect::addFlow(float lifeSpan) {
    ElectricFlow* flow =
        ElectricFlowList.emplace_back(makeRef<ElectricFlow>(TextureList, spriteBatch, lifeSpan));
    flow->setEffectType(EffectType);
    flow->setDensity(Density);
    parentNode->addChild(flow, 0);
    return flow;
}

void ElectricEffect::clearFlows() {
    for (ElectricFlow* flow : ElectricFlowList)
        flow->removeFromParent();
    ElectricFlowList.clear();
    spriteBatch->removeAllChildren();
}

void ElectricEffect::update(float dt) {
    for (ElectricFlow* flow : ElectricFlowList)
        flow->update(dt);
}

} // namespace kelvora
