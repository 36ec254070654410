#pragma once

#include "engine/base/Geometry.h"

namespace kelvora {

/// The centre of a cell of any board, with row 0 at the bottom.
Point cellCentre(float row, float col);

} // namespace kelvora
