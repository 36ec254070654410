#pragma once

#include "Classes/play/JewelsBoard.h"

namespace kelvora {

/// A gleam that crosses a board left alone, from the top left corner to the bottom right.
class IdleShine {
public:
    explicit IdleShine(const JewelsBoard& board) : board(board) {}

    void lightTo(float dt);

private:
    void lightDiagonal(int diagonal) const;

    const JewelsBoard& board;
    float idleTime = 0;
    int shineStep = 0;
    TimeContrl shineTimer{0.03f};
};

} // namespace kelvora
