/*
 * Counts quiet time and, after five seconds without motion, lights the board one diagonal at a
 * time; shining jewels count as still, so the gleam does not reset its own timer.
 */
#include "Classes/play/IdleShine.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float IDLE_SECONDS = 5;
constexpr int DIAGONALS = BOARD_VISIBLE_ROWS + BOARD_COLUMNS - 1;

} // namespace

void IdleShine::lightTo(float dt) {
    if (!std::ranges::all_of(board.getAllJewels(), [](auto& jewel) { return isStill(*jewel); })) {
        idleTime = 0;
        return;
    }
    if (board.isDisappearing)
        return;

    idleTime += dt;
    if (idleTime <= IDLE_SECONDS)
        shineStep = 0;
    else if (shineTimer.run(dt))
        lightDiagonal(shineStep++);
    if (shineStep == DIAGONALS)
        idleTime = 0;
}

void IdleShine::lightDiagonal(int diagonal) const {
    for (int col = 0; col < BOARD_COLUMNS; ++col) {
        // With 8 visible rows and 8 columns, diagonal 0 lights just (7, 0) and diagonal 14 just
        // (0, 7); isVisible drops the rest.
        if (const Cell cell{BOARD_VISIBLE_ROWS - 1 - diagonal + col, col}; cell.isVisible())
            board.at(cell).changeState(JewelsStateMask);
    }
}

} // namespace kelvora
