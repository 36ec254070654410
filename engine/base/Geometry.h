#pragma once

#include <cmath>
#include <numbers>

namespace kelvora {

/// A place or a displacement. In design points y grows upwards.
struct Point {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    /// The middle of a box of this size whose corner is the origin.
    constexpr Point centre() const { return {width / 2, height / 2}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect around(Point centre, Size size) {
        return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    }

    constexpr bool operator==(const Rect&) const = default;
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    /// Edges count as inside.
    constexpr bool contains(Point p) const {
        return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY();
    }
    /// Rectangles that only touch count as intersecting.
    constexpr bool intersects(const Rect& other) const {
        return x <= other.maxX() && other.x <= maxX() && y <= other.maxY() && other.y <= maxY();
    }
    /// What the two have in common; empty when that is nothing.
    Rect intersection(const Rect& other) const;
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

/// An affine map: (x, y) goes to xAxis * x + yAxis * y + origin.
struct Transform {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point origin;

    constexpr Point turn(Point p) const { return xAxis * p.x + yAxis * p.y; }
    constexpr Point apply(Point p) const { return turn(p) + origin; }
    /// The map that applies `inner` first and this one after it.
    constexpr Transform operator*(const Transform& inner) const {
        return {turn(inner.xAxis), turn(inner.yAxis), apply(inner.origin)};
    }
    /// The upright box around the mapped rectangle.
    Rect bounds(const Rect& rect) const;
    /// A map that flattens the plane has none; its answer takes every point to NaN.
    Transform inverse() const;
};

constexpr float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

/// The unit vector at this angle, counter-clockwise from the x axis.
inline Point direction(float degrees) {
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

/// The point at `t` (0 to 1) of a cardinal spline's span from p1 to p2. Tension 0 is Catmull-Rom.
Point cardinalSplinePoint(Point p0, Point p1, Point p2, Point p3, float tension, float t);

} // namespace kelvora
