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

    Point getFiducialPoint() const { return anchor; }
    void setFiducialPoint(Point point) { anchor = point; }
    float getRadius() const { return radius; }
    void setRadius(float reach) { radius = reach; }
    Point getVelocity() const { return velocity; }
    void setVelocity(Point step) { velocity = step; }
    Point getPosition() const { return position; }
    void setPosition(Point point) { position = point; }

private:
    Point anchor;
    float radius;
    float speed;
    Point velocity;
    Point position;
    int stepLimit = 0;
    int stepCount = 0;
};

} // namespace kelvora
