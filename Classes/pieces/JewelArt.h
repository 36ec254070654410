#pragma once

#include "Classes/pieces/JewelTypes.h"

#include <string_view>

namespace kelvora {

/// The resource keys of one type of piece. All name frame patterns, except a colour's picture.
struct JewelArt {
    std::string_view picture;
    std::string_view fire;
    std::string_view flash;
    std::string_view explosion;
};

/// Empty keys for a type of which no piece can be made.
JewelArt artOf(jewels_type type);

} // namespace kelvora
