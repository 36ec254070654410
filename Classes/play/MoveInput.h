#pragma once

#include "Classes/play/JewelsBoard.h"

namespace kelvora {

class PlayScene;

/// Turns touches into moves: a jewel is selected, and then swapped with the neighbour that is
/// tapped or dragged into. Points are in the window.
class MoveInput {
public:
    explicit MoveInput(PlayScene& game) : game(game) {}

    /// Answers whether the rest of the touch is wanted.
    bool touchBegan(Point point);
    void touchMoved(Point point);

    /// Whether the last swap was made from this cell or into it.
    bool isSwapCell(Cell cell) const { return cell == firstTouch || cell == secondTouch; }
    bool hasSwappedJewels() const { return firstJewel && secondJewel; }
    bool holdsJewel() const { return firstJewel || secondJewel; }

    /// Looks for the swap's matches once its jewels have arrived.
    void detectFinishedSwap();
    /// After a change on the board.
    void forgetSwappedJewels();
    /// Forgets the selection and the swapped jewels alike.
    void endMove();
    void dropSelection();
    /// A selection must not outlast a reshuffle or a blast that has taken its jewel away.
    void dropStaleSelection();

    /// From any swap, even a refused one, until the board has come to rest again.
    bool isSwapPending = false;
    /// A rearrangement jewel was tapped; the reshuffle is for the owner to make.
    bool rearrangeTapped = false;

private:
    bool acceptsTouches() const;
    bool touchCell(Cell cell);
    void useRearrangement(Cell cell);
    void select(Cell cell);
    bool move(Cell partnerCell);
    void startWalk();
    bool makesLine() const;
    void slide(bool accepted);

    PlayScene& game;
    bool isJewelSelected = false;
    Cell firstTouch = NO_CELL;
    Cell secondTouch = NO_CELL;
    Ref<JewelsSprite> firstJewel;
    Ref<JewelsSprite> secondJewel;
};

} // namespace kelvora
