#pragma once

#include "Classes/pieces/ElectricNode.h"

#include <span>
#include <vector>

namespace kelvora {
struct DrawState;
}

/// Each routine draws a white line through the nodes, with `density` samples from one node to the
/// next, and answers the samples. The line stops one short of the last of them.
namespace kelvora::PrimitiveUtil {

using Nodes = std::span<const ElectricNode>;

std::vector<Point> DrawLine(const DrawState& state, Nodes nodes, int density);
std::vector<Point> DrawBezierCurve(const DrawState& state, Nodes nodes, int density);
std::vector<Point> DrawCatmullRomCurve(const DrawState& state, Nodes nodes, int density);

/// Makes the next drawing look its shader's uniform up again, which a new GL context may have
/// moved.
void DrawInit();

} // namespace kelvora::PrimitiveUtil
