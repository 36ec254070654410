/*
 * Holds the longer calculations on rectangles, affine maps and splines, which depend on their
 * arguments alone.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <limits>

namespace kelvora {

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Spans 0 to 2 and 5 to 6 would give a width of 2 - 5, so it is held at 0.
    return {left, bottom, std::max(0.0f, std::min(maxX(), other.maxX()) - left),
            std::max(0.0f, std::min(maxY(), other.maxY()) - bottom)};
}

Rect Transform::bounds(const Rect& rect) const {
    const Point corner = apply({rect.x, rect.y});
    const Point across = xAxis * rect.width;
    const Point up = yAxis * rect.height;
    // A quarter turn takes a 4 by 2 rectangle at the origin to across (0, 4) and up (-2, 0): the
    // box starts at (-2, 0) and is 2 by 4.
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f),
            std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    const float factor =
        determinant == 0 ? std::numeric_limits<float>::quiet_NaN() : 1 / determinant;
    Transform result{Point{yAxis.y, -xAxis.y} * factor, Point{-yAxis.x, xAxis.x} * factor, {}};
    // Needs the finished axes, since the old origin is itself turned back.
    result.origin = -result.turn(origin);
    return result;
}

Point cardinalSplinePoint(Point p0, Point p1, Point p2, Point p3, float tension, float t) {
    const Point leaving = (p2 - p0) * ((1 - tension) / 2);
    const Point arriving = (p3 - p1) * ((1 - tension) / 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only p1 has weight and at t = 1 only p2, so successive spans meet.
    return p1 * (2 * t3 - 3 * t2 + 1) + leaving * (t3 - 2 * t2 + t) + p2 * (3 * t2 - 2 * t3) +
           arriving * (t3 - t2);
}

} // namespace kelvora
