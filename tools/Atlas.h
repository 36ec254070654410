#pragma once

#include "tools/Image.h"

#include <span>
#include <vector>

namespace kelvora::packager {

/// Every graphics chip that the game runs on takes a texture of this width and height.
constexpr int LARGEST_TEXTURE = 2048;

struct Atlas {
    Image texture;
    /// Where each image went, in the order given. Equal images share a place.
    std::vector<Box> places;
};

/// Packs images into as small a texture as it can find. Throws when they do not fit.
Atlas packAtlas(std::span<const Image* const> images);

} // namespace kelvora::packager
