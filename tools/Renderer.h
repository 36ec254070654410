#pragma once

#include "tools/Image.h"

#include <string_view>

namespace kelvora::packager {

/// Renders plain SVG at `scale` pixels to a point.
Image renderSvg(std::string_view svg, double scale);

} // namespace kelvora::packager
