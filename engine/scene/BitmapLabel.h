#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace kelvora {

/// One line in a bitmap font, which is a sheet whose frames are named after their characters.
class BitmapLabel : public Node {
public:
    BitmapLabel(std::string_view text, std::string_view fontFile);

    const std::string& getText() const { return text; }
    /// Setting the same text again costs nothing.
    void setText(std::string_view newText);

private:
    std::string fontFile;
    StringMap<Ref<SpriteFrame>> glyphs;
    std::string text;
};

} // namespace kelvora
