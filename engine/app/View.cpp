/*
 * Fits the design into the frame at one scale and converts places between the two. Both
 * conversions go through getViewport(), so touches and drawn rectangles agree to the pixel. They
 * divide by the design or viewport size, so both sizes have to be set before.
 */
#include "engine/app/View.h"

#include <algorithm>

namespace kelvora {

View& View::shared() {
    static View view;
    return view;
}

float View::getPixelsPerPoint() const {
    if (design.width <= 0 || design.height <= 0)
        return 1;
    return std::min(frame.width / design.width, frame.height / design.height);
}

Rect View::getViewport() const {
    const Size scaled = design * getPixelsPerPoint();
    // A design height cut to whole points must not leave a line of pixels uncovered.
    const auto cover = [this](float length, float available) {
        // With 1000 pixels scaled, 1001 available and a scale of 2, the 1 pixel left is within a
        // point, so all 1001 are covered.
        return available - length <= getPixelsPerPoint() ? available : std::round(length);
    };
    const float width = cover(scaled.width, frame.width);
    const float height = cover(scaled.height, frame.height);
    return {std::floor((frame.width - width) / 2), std::floor((frame.height - height) / 2), width,
            height};
}

Point View::toDesign(Point pixel) const {
    const Rect viewport = getViewport();
    return {(pixel.x - viewport.x) * design.width / viewport.width,
            (frame.height - pixel.y - viewport.y) * design.height / viewport.height};
}

Rect View::toPixels(const Rect& points) const {
    const Rect viewport = getViewport();
    const auto column = [&](float x) { return std::round(x * viewport.width / design.width); };
    const auto row = [&](float y) { return std::round(y * viewport.height / design.height); };
    // Edges are rounded before the subtraction, so rectangles that share an edge in points share
    // it in pixels.
    return {viewport.x + column(points.x), viewport.y + row(points.y),
            column(points.maxX()) - column(points.x), row(points.maxY()) - row(points.y)};
}

} // namespace kelvora
