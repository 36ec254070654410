/*
 * Keeps a text inside the window by moving its anchor, not its position.
 */
#include "Classes/pieces/KeepInView.h"

#include "engine/app/Director.h"

#include <algorithm>

namespace kelvora {

void keepInView(Node& text, float width) {
    const float x = text.getPosition().x;
    const float ownWidth = text.getContentSize().width;
    const float lastLeft = Director::shared().getWinSize().width - width;
    const float left = std::max(0.0f, std::min(x - ownWidth / 2, lastLeft));
    // With x 20 and ownWidth 100, left is 0 and the anchor 0.2.
    text.setAnchorPoint({(x - left) / ownWidth, 0.5f});
}

} // namespace kelvora
