#pragma once

#include "engine/base/Geometry.h"

namespace kelvora {

struct Touch {
    int id = 0;
    /// In the window, in design points, y growing upwards.
    Point location;
    /// In design points from the window's upper left corner, y growing downwards.
    Point viewLocation;
};

} // namespace kelvora
