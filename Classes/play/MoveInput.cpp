/*
 * Turns touches into a selection, and a selection into a swap or a colour walk. touchBegan and
 * touchMoved both lead to move, which starts the walk or slides the pair; detectFinishedSwap looks
 * for matches once the board is at rest. The two jewel references outlive the touch until one of
 * the forget, end or drop methods releases them. A set isJewelSelected without a firstJewel is a
 * state of its own: a rearrangement jewel has been tapped.
 */
#include "Classes/play/MoveInput.h"

#include "Classes/play/PlayScene.h"

#include <optional>

namespace kelvora {
namespace {

std::optional<Cell> cellUnder(Point point) {
    const Config& geometry = config();
    const Rect ground = geometry.getGroundRect();
    // This test must come first, because the casts below cut towards zero: a point 10 left of the
    // ground would also give column 0. With jewels 46 wide and a padding of 4, a point 120 from
    // the left edge gives column 2.
    if (!ground.contains(point))
        return std::nullopt;
    const int height = geometry.getJewelsHeight() + geometry.getJewelsPadding();
    const int width = geometry.getJewelsWidth() + geometry.getJewelsPadding();
    const Cell cell{static_cast<int>(point.y - ground.y) / height,
                    static_cast<int>(point.x - ground.x) / width};
    return cell.isVisible() ? std::optional(cell) : std::nullopt;
}

/// Nothing unless the cells are neighbours.
std::optional<MOVE_DIRECTION> directionBetween(Cell from, Cell to) {
    for (MOVE_DIRECTION direction : MOVE_DIRECTIONS) {
        if (from + stepOf(direction) == to)
            return direction;
    }
    return std::nullopt;
}

} // namespace

bool MoveInput::acceptsTouches() const {
    return game.isPlaying() && game.isBoardInPlay() && !game.walk.isRunning() &&
           !game.board.isDisappearing && game.board.isAtRest();
}

bool MoveInput::touchBegan(Point point) {
    // The miner and the cart act inside their own touchBegan, so they are asked only after the
    // board is known to accept touches.
    if (!acceptsTouches() || game.miners.touchBegan(point))
        return false;
    const std::optional<Cell> cell = cellUnder(point);
    if (!cell)
        return false;
    game.hints.hideArrows();
    return touchCell(*cell);
}

bool MoveInput::touchCell(Cell cell) {
    if (isJewelSelected && !firstJewel) { // the touch after a rearrangement jewel's is spent
        isJewelSelected = false;
        return false;
    }
    // A touch on a cell that is no neighbour falls through to select, which moves the selection
    // there.
    if (isJewelSelected && directionBetween(firstTouch, cell))
        return move(cell);
    if (!isJewelSelected && game.board.at(cell).getType() == jewels_rearrangement) {
        useRearrangement(cell);
        return false;
    }
    select(cell);
    return true;
}

void MoveInput::touchMoved(Point point) {
    if (!isJewelSelected || !firstJewel || (game.rules.dragNeedsPlayState && !game.isPlaying()))
        return;
    const std::optional<Cell> cell = cellUnder(point);
    if (!cell || !directionBetween(firstTouch, *cell) || !isPlayable(game.board.at(*cell)))
        return;
    game.blasts.consumedSpecials.reset();
    move(*cell);
}

void MoveInput::useRearrangement(Cell cell) {
    // Selected without a jewel: touchMoved ignores this state, and touchCell uses up the next
    // touch to leave it.
    isJewelSelected = true;
    firstTouch = cell;
    firstJewel = nullptr;
    game.board.at(cell).changeState(JewelsStateEliminate);
    rearrangeTapped = true;
}

void MoveInput::select(Cell cell) {
    JewelsSprite& jewel = game.board.at(cell);
    // The old jewel has to go idle before firstJewel is overwritten below, or it would keep its
    // selected look.
    if (firstJewel && firstJewel != &jewel)
        firstJewel->changeState(JewelsStateIdle);
    if (game.rules.setsMoveLayers && !isJewelSelected)
        jewel.setMoveLayer(JewelsSprite::MOVE_LAYER_MOVED);
    jewel.changeState(JewelsStateSelected);

    isJewelSelected = true;
    firstTouch = cell;
    firstJewel = &jewel;
    secondJewel = nullptr;
    game.screen.selectCursor->setPosition(cellCentre(cell.row, cell.col));
    game.screen.selectCursor->setVisible(true);
}

// Answers whether the jewels slide, which a special jewel and its partner do not.
bool MoveInput::move(Cell partnerCell) {
    // With the flag cleared, touchMoved ignores the rest of this drag, so one drag makes one swap
    // at most.
    isJewelSelected = false;
    isSwapPending = true;
    secondTouch = partnerCell;
    secondJewel = &game.board.at(partnerCell);
    game.screen.selectCursor->setVisible(false);
    if (game.rules.setsMoveLayers)
        secondJewel->setMoveLayer(JewelsSprite::MOVE_LAYER_PARTNER);

    if (firstJewel->getType() == jewels_special || secondJewel->getType() == jewels_special) {
        startWalk();
        return false;
    }
    // The line test reads the board as it was before the swap, so it has to run before slide
    // exchanges the cells.
    slide(makesLine());
    return true;
}

void MoveInput::startWalk() {
    // If both jewels are special, the first one leads the walk and the second gives the type.
    if (firstJewel->getType() == jewels_special)
        game.walk.start(*firstJewel, secondJewel->getType());
    else
        game.walk.start(*secondJewel, firstJewel->getType());
    // isSwapPending stays set, so detectFinishedSwap still searches the board when the walk has
    // ended.
    firstJewel = secondJewel = nullptr;
}

bool MoveInput::makesLine() const {
    // One line from either jewel is enough. The directions are used unchecked: touchCell and
    // touchMoved call move only for neighbours, and the way back needs MOVE_DIRECTIONS to hold the
    // opposite of each step.
    return game.matches.checkMoveCanBeDis(*firstJewel,
                                          *directionBetween(firstTouch, secondTouch)) ||
           game.matches.checkMoveCanBeDis(*secondJewel, *directionBetween(secondTouch, firstTouch));
}

void MoveInput::slide(bool accepted) {
    // An accepted swap is entered on the board before the jewels have moved. For a refused one the
    // board stays as it is, and setBackToFirst marks the slide as one that returns.
    if (accepted)
        game.board.exchange(firstTouch, secondTouch);
    firstJewel->setEndCell(secondTouch.row, secondTouch.col);
    secondJewel->setEndCell(firstTouch.row, firstTouch.col);
    for (JewelsSprite* jewel : {firstJewel.get(), secondJewel.get()}) {
        jewel->setBackToFirst(!accepted);
        jewel->changeState(JewelsStateExchange);
    }
}

void MoveInput::detectFinishedSwap() {
    if (!isSwapPending || game.walk.isRunning() || !game.board.isAtRest())
        return;
    game.matches.detectJewels();
    isSwapPending = false;
}

void MoveInput::forgetSwappedJewels() {
    if (!hasSwappedJewels())
        return;
    game.board.stopShining();
    // Where the swap decides the place of a new jewel, it is remembered until its runs are found.
    if (!isSwapPending || !game.rules.productsFollowSwap)
        endMove();
}

void MoveInput::endMove() {
    // A jewel that is already sliding or vanishing keeps its state; only one that still looks
    // selected goes idle.
    if (firstJewel && firstJewel->getState() == JewelsStateSelected)
        firstJewel->changeState(JewelsStateIdle);
    isJewelSelected = false;
    firstJewel = secondJewel = nullptr;
    game.screen.selectCursor->setVisible(false);
}

void MoveInput::dropSelection() {
    if (isJewelSelected)
        endMove();
}

void MoveInput::dropStaleSelection() {
    // After an accepted swap the first jewel no longer stands on firstTouch either, but
    // dropSelection then does nothing, because move has cleared isJewelSelected.
    if (firstJewel && (firstJewel != &game.board.at(firstTouch) || !isPlayable(*firstJewel)))
        dropSelection();
}

} // namespace kelvora
