#include "Classes/pieces/PrimitiveUtil.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

namespace kelvora::PrimitiveUtil {
namespace {

constexpr Rgba LINE_COLOUR{1, 1, 1, 1};

std::optional<int> colourLocation;

/// The stretch from one node to the next, with the nodes before and after it.
struct Span {
    Point before;
    Point from;
    Point to;
    Point after;
};

/// The point of a span at `t`, from 0 up to 1.
using Curve = Point (*)(const Span& span, float t);

Point straight(const Span& span, float t) {
    return span.from * (1 - t) + span.to * t;
}

// Only the first half of the curve through three nodes: the next span takes over from there.
Point bezier(const Span& span, float along) {
    const float t = along / 2;
    return span.from * ((1 - t) * (1 - t)) + span.to * (2 * (1 - t) * t) + span.after * (t * t);
}

Point catmullRom(const Span& span, float t) {
    return cardinalSplinePoint(span.before, span.from, span.to, span.after, 0, t);
}

std::vector<Point> sample(Nodes nodes, int density, Curve curve) {
    const int last = static_cast<int>(nodes.size()) - 1;
    // The end nodes stand in for the neighbours that they lack.
    const auto at = [&](int index) { return nodes[std::clamp(index, 0, last)].getPosition(); };

    std::vector<Point> samples;
    samples.reserve(std::max(last, 0) * std::max(density, 0));
    for (int node = 0; node < last; ++node) {
        const Span span{at(node - 1), at(node), at(node + 1), at(node + 2)};
        for (int step = 0; step < density; ++step)
            samples.push_back(curve(span, static_cast<float>(step) / density));
    }
    return samples;
}

void drawStrip(const DrawState& state, std::span<const Point> points) {
    Shader& shader = *ShaderCache::shared().find(ShaderCache::UNIFORM_COLOUR);
    Renderer::shared().useShader(shader, state);
    if (!colourLocation)
        colourLocation = shader.getUniformLocation("u_color");
    shader.setUniform(*colourLocation, LINE_COLOUR);
    Renderer::shared().drawLineStrip(points);
}

std::vector<Point> drawCurve(const DrawState& state, Nodes nodes, int density, Curve curve) {
    std::vector<Point> samples = sample(nodes, density, curve);
    if (!samples.empty())
        drawStrip(state, std::span(samples).first(samples.size() - 1));
    return samples;
}

} // namespace

void DrawInit() {
    colourLocation.reset();
}

std::vector<Point> DrawLine(const DrawState& state, Nodes nodes, int density) {
    return drawCurve(state, nodes, density, straight);
}

std::vector<Point> DrawBezierCurve(const DrawState& state, Nodes nodes, int density) {
    return drawCurve(state, nodes, density, bezier);
}

std::vector<Point> DrawCatmullRomCurve(const DrawState& state, Nodes nodes, int density) {
    return drawCurve(state, nodes, density, catmullRom);
}

} // namespace kelvora::PrimitiveUtil
