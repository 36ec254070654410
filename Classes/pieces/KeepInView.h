#pragma once

#include "engine/scene/Node.h"

namespace kelvora {

/// A text centred on a jewel of an outer column would run off the window. This hangs it to one side
/// of its position, by as much as it needs. `width` counts from its left end, children included.
void keepInView(Node& text, float width);

} // namespace kelvora
