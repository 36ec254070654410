#pragma once

#include "engine/scene/Sprite.h"

#include <array>

namespace kelvora {

/// Four arrows around a cell that bounce towards it three times and hide.
class HintSprite : public Node {
public:
    HintSprite();

    void setColRow(int row, int col);
    /// Shows or hides the arrows, not the hint itself.
    void setVisableAll(bool show);
    /// True starts the bounce unless it is running; false stops it.
    void startAnimate(bool start);

private:
    std::array<Sprite*, 4> arrows{};
};

} // namespace kelvora
