/*
 * Builds a line of text from one child sprite per byte of the string, set side by side, and
 * rebuilds them all when the text changes.
 */
#include "engine/scene/BitmapLabel.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace kelvora {

BitmapLabel::BitmapLabel(std::string_view text, std::string_view fontFile)
    : fontFile(fontFile), glyphs(readSheet(fontFile)) {
    setAnchorPoint({0.5f, 0.5f});
    setText(text);
}

void BitmapLabel::setText(std::string_view newText) {
    if (newText == text)
        return;
    text = newText;
    removeAllChildren();
    Size line;
    for (const char character : text) {
        const auto glyph = glyphs.find(std::string_view(&character, 1));
        if (glyph == glyphs.end()) {
            logErrorOnce("The font \"{}\" has no \"{}\"", fontFile, character);
            // A missing glyph takes no width, so the next one closes the gap.
            continue;
        }
        auto* sprite = make<Sprite>();
        sprite->setFrame(glyph->second);
        sprite->setAnchorPoint({});
        sprite->setPositionX(line.width);
        addChild(sprite);
        const Size size = sprite->getContentSize();
        // Glyphs of 10 by 12 and 8 by 15 stand at x 0 and 10 and make a line of 18 by 15.
        line = {line.width + size.width, std::max(line.height, size.height)};
    }
    setContentSize(line);
}

} // namespace kelvora
