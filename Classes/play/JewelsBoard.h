#pragma once

#include "Classes/pieces/JewelsSprite.h"
#include "Classes/play/Cell.h"

#include <functional>
#include <span>
#include <vector>

namespace kelvora {

class PlayScreen;

using JewelList = std::vector<Ref<JewelsSprite>>;

/// The cell that a jewel takes for its own. While it moves, that is the one it came from.
Cell ownCell(const JewelsSprite& jewel);
/// Idle, selected or shining.
bool isStill(const JewelsSprite& jewel);
/// Still and visible: only such a jewel can be matched or swapped.
bool isPlayable(const JewelsSprite& jewel);
/// The jewels of the list in their order, with every cell once.
JewelList arrayRedundancyClear(const JewelList& list);

/// The grid and its 72 jewels. From the deal on every cell holds one: an eliminated jewel stays in
/// its cell, hidden, until the refill drops it in again in a new colour.
class JewelsBoard {
public:
    explicit JewelsBoard(const PlayScreen& screen) : screen(screen) {}

    void deal();
    /// The list names every cell once.
    void load(std::span<const JewelsSaveString> jewels);
    /// Every jewel at the cell that holds it, wherever it may be moving.
    std::vector<JewelsSaveString> save() const;
    /// As save(), with the board as the refill will leave it once the cells that `isGone` names
    /// are empty: the jewels above them close up, and new jewels of drawn colours take the top.
    std::vector<JewelsSaveString> saveRefilled(const std::function<bool(Cell)>& isGone) const;

    bool isDealt() const { return !allJewels.empty(); }
    JewelsSprite& at(Cell cell) const { return *jewelsBoard[cell.index()]; }
    /// The cell that holds the jewel; NO_CELL for one that was replaced.
    Cell cellOf(const JewelsSprite& jewel) const;
    /// In the order in which they were made, which hints and explosions follow.
    const JewelList& getAllJewels() const { return allJewels; }
    void listJewelsByCell();

    /// Exchanges two cells' jewels in the grid and gives each its new cell as its destination.
    void exchange(Cell one, Cell other);
    /// A new jewel grows in, in place of the one that is there.
    void replace(Cell cell, jewels_type type);
    /// Gives the cell's jewel a type and lets it fall in from a row above the board.
    void dropIn(Cell cell, jewels_type type, int fromRow);

    /// A visible cell whose jewel is shrinking away, or has gone and waits for the refill.
    bool isLeaving(Cell cell) const;
    /// Every visible cell holds a playable jewel.
    bool isAtRest() const;
    /// No jewel moves or shines, those of the hidden row included.
    bool isCalm() const;
    bool isCheckJewelsMoving() const;
    void checkDisappear();
    /// Snaps idle jewels to the cells that hold them.
    void modityJewPos();
    /// Cuts the idle shine short without reporting a change.
    void stopShining();

    /// Closes and refills the gaps, and then carries out a reshuffle that was requested.
    void controlJewels();
    /// The reshuffle: the jewels of each visible row change places in four random pairs. Each pair
    /// that does can be written to the log.
    void changeColLeftRight(bool logsPairs = false);
    void requestReshuffle();

    /// As of the last checkDisappear: some visible jewel is shrinking away.
    bool isDisappearing = false;
    bool isReshufflePending = false;
    /// The board has been reshuffled since the pending one was requested, which is then not
    /// needed.
    bool isRearranged = false;

private:
    JewelsSprite& add(JewelsSprite* jewel, Cell cell);
    void growIn(jewels_type type, Cell cell);
    bool isColumnStill(int col) const;
    void closeGaps(int col);
    void reshuffleWhenSettled();
    /// Whether they did: a jewel that is shrinking away stays, and so does its partner.
    bool shiftPair(Cell one, Cell other);

    const PlayScreen& screen;
    std::array<JewelsSprite*, BOARD_CELLS> jewelsBoard{};
    JewelList allJewels;
};

} // namespace kelvora
