#pragma once

#include <cstdint>

namespace kelvora {

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    constexpr bool operator==(const Colour&) const = default;
};

/// A colour with its opacity, each from 0 to 1.
struct Rgba {
    float red = 1;
    float green = 1;
    float blue = 1;
    float alpha = 1;
};

enum class BlendMode { normal, additive };

} // namespace kelvora
