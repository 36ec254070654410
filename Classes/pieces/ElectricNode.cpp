#include "Classes/pieces/ElectricNode.h"

#include "Classes/core/Config.h"

namespace kelvora {
namespace {

/// Points that a node of speed 1 covers in a step.
constexpr float STRIDE = 10;

} // namespace

ElectricNode::ElectricNode(Point anchor, float radius, float speed)
    : anchor(anchor), radius(radius), speed(speed) {
    Reset();
}

void ElectricNode::Reset() {
    const float stride = STRIDE * speed;
    position = anchor;
    velocity = direction(static_cast<float>(Config::getRandomNumber(0, 360))) * stride;
    stepCount = 0;
    // Not the velocity's length, whose rounding would cost some directions their last step.
    stepLimit = stride == 0 ? 0 : static_cast<int>(radius / std::abs(stride));
}

void ElectricNode::update(float /*dt*/) {
    if (stepCount >= stepLimit)
        return Reset();
    position += velocity;
    ++stepCount;
}

} // namespace kelvora
