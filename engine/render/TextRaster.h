#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/TextFitting.h"

#include <string>

namespace kelvora {

/// A text with all that decides its shape.
struct TextLayout {
    std::string text;
    /// A font file of the package, with or without its ".ttf".
    std::string font;
    float size = 0;
    /// Lines break between words into even lines within this width, and are centred; 0 keeps one
    /// line.
    float wrapWidth = 0;

    bool operator==(const TextLayout&) const = default;
};

/// The text in white, at this many pixels to a point. Nothing for an empty text or a missing font.
std::optional<Image> rasteriseText(const TextLayout& layout, float pixelsPerPoint);
/// Measures one line in that font and size, in points, as it is drawn at that many pixels to a
/// point. A missing font measures nothing.
TextWidth measureText(std::string_view font, float size, float pixelsPerPoint);

} // namespace kelvora
