#include "Classes/pieces/ElectricNode.h"

#include "Classes/core/Config.h"

namespace kelvora {
namespace {

/// Points that a node of speed 1 covers in a step.
constexpr float STRIDE = 10;

} // namespace

ElectricNode::ElectricNode(Point anchor, float radius, float speed)
    : speed(speed), FiducialPoint(anchor), Radius(radius) {
    Reset();
}

void ElectricNode::Reset() {
    const float stride = STRIDE * speed;
    Position = FiducialPoint;
    Velocity = direction(static_cast<float>(Config::getRandomNumber(0, 360))) * stride;
    stepCount = 0;
    // Not the velocity's length, whose rounding would cost some directions their last step.
    stepLimit = stride == 0 ? 0 : static_cast<int>(Radius / std::abs(stride));
}

void ElectricNode::update(float /*dt*/) {
    if (stepCount >= stepLimit)
        return Reset();
    Position += Velocity;
    ++stepCount;
}

} // namespace kelvora
