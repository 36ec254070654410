#pragma once

#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace kelvora {

/// UTF-8 text in a TrueType font and the node's colour, anchored at its centre, and sharp at any
/// window size.
class Label : public Node {
public:
    /// `font` is a font file of the package, with or without its ".ttf".
    Label(std::string_view text, std::string_view font, float size);

    const std::string& getText() const { return layout.text; }
    /// Setting the same text again costs nothing.
    void setText(std::string_view text);
    float getFontSize() const { return layout.size; }
    void setFontSize(float size);
    /// Breaks the text into even, centred lines of at most this width.
    void setWrapWidth(float width);
    /// A dark copy behind the text, for labels over a bright or busy picture.
    void setShadow(bool show) { shadow = show; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void rasterise();

    TextLayout layout;
    Ref<Texture> texture;
    float pixelsPerPoint = 1;
    bool shadow = false;
};

} // namespace kelvora
