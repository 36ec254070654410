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

/// A place in the window where a press reaches a layer, and the moment, in the dispatcher's ticks,
/// from which what takes the press there has stood there as it is.
struct TouchArea {
    Rect box;
    long since = 0;
};

} // namespace kelvora
