#pragma once

#include "engine/base/Geometry.h"

namespace kelvora {

/// A control point of a bolt. It darts away from its anchor in a straight line, no farther than
/// its radius, jumps back and sets off in another direction.
class ElectricNode {
public:
    ElectricNode(Point anchor, float radius, float speed);

    void Reset();
    /// One step, however long the frame was.
    void update(float dt);

    Point getFiducialPoint() const { return FiducialPoint; }
    void setFiducialPoint(Point point) { FiducialPoint = point; }
    float getRadius() const { return Radius; }
    void setRadius(float reach) { Radius = reach; }
    Point getVelocity() const { return Velocity; }
    void setVelocity(Point step) { Velocity = step; }
    Point getPosition() const { return Position; }
    void setPosition(Point point) { Position = point; }

private:
    float speed;
    int stepLimit = 0;
    int stepCount = 0;
    /// The anchor.
    Point FiducialPoint;
    float Radius;
    /// One step's displacement.
    Point Velocity;
    Point Position;
};

} // namespace kelvora
