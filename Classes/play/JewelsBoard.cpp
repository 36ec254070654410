/*
 * Keeps a grid in which each cell points to its jewel, and a second list that holds references to
 * the same jewels and sets the order of many scans. A move writes the grid at once and gives the
 * jewel an end cell, while the sprite catches up over later frames, so a jewel's own cell and the
 * cell that holds it can differ. A refill reuses the hidden sprites of eliminated jewels.
 * controlJewels relies on the flag that checkDisappear sets, and a requested reshuffle waits there
 * until the columns are filled and settled.
 */
#include "Classes/play/JewelsBoard.h"

#include "Classes/play/PlayScreen.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace kelvora {
namespace {

bool isInHiddenRow(const JewelsSprite& jewel) {
    return jewel.getRow() >= BOARD_VISIBLE_ROWS;
}

bool isMoving(const JewelsSprite& jewel) {
    // The column is compared even in the hidden row, but the row is not. An invisible jewel in a
    // visible cell counts as moving, since its gap is still to be filled.
    if (!isStill(jewel) || jewel.getCol() != jewel.getEndCol())
        return true;
    return !isInHiddenRow(jewel) && (jewel.getRow() != jewel.getEndRow() || !jewel.isVisible());
}

// A jewel loses its fall mark in the detection pass after its landing.
bool isSettled(const JewelsSprite& jewel) {
    return isInHiddenRow(jewel) ||
           (jewel.isAtRest() && !isMoving(jewel) && !jewel.getIsFallJewels());
}

void fallTo(JewelsSprite& jewel, Cell cell) {
    jewel.setVisible(true);
    jewel.setEndCell(cell.row, cell.col);
    jewel.changeState(JewelsStateFall);
}

int takeAtRandom(NumberArray& numbers) {
    const int index = Config::getRandomNumber(0, numbers.count());
    const int number = numbers.intWithIndex(index);
    numbers.removeWithIndex(index);
    return number;
}

} // namespace

Cell ownCell(const JewelsSprite& jewel) {
    return {static_cast<int>(jewel.getRow()), static_cast<int>(jewel.getCol())};
}

bool isStill(const JewelsSprite& jewel) {
    const JewelsState state = jewel.getState();
    return state == JewelsStateIdle || state == JewelsStateSelected || state == JewelsStateMask;
}

bool isPlayable(const JewelsSprite& jewel) {
    return isStill(jewel) && jewel.isVisible();
}

JewelList arrayRedundancyClear(const JewelList& list) {
    JewelList kept;
    for (JewelsSprite* jewel : list) {
        const auto sharesCell = [jewel](auto& other) { return ownCell(*other) == ownCell(*jewel); };
        // The first jewel of a cell wins, so the order of the list decides which duplicate stays.
        if (std::ranges::none_of(kept, sharesCell))
            kept.push_back(jewel);
    }
    return kept;
}

void JewelsBoard::deal() {
    for (Cell cell : ALL_CELLS)
        growIn(drawColour(INITIAL_FILL_TABLE), cell);
}

void JewelsBoard::load(std::span<const JewelsSaveString> jewels) {
    for (const JewelsSaveString& saved : jewels) {
        JewelsSprite* jewel = JewelsSprite::create(saved, screen.particleBatchNode);
        add(jewel, {saved.row, saved.col}).setPosition(cellCentre(saved.row, saved.col));
    }
}

std::vector<JewelsSaveString> JewelsBoard::save() const {
    std::vector<JewelsSaveString> jewels;
    for (const JewelsSprite* jewel : allJewels) {
        const Cell cell = cellOf(*jewel);
        JewelsSaveString& saved = jewels.emplace_back(jewel->toSaved());
        saved.row = cell.row;
        saved.col = cell.col;
    }
    return jewels;
}

// The columns close up as closeGaps() will close them, the gaps taking the new colours from the
// lowest up; the jewels keep their order in the list.
std::vector<JewelsSaveString>
JewelsBoard::saveRefilled(const std::function<bool(Cell)>& isGone) const {
    std::vector<JewelsSaveString> jewels = save();
    // These pointers lead into the vector's own elements, so it must not grow from here on, and a
    // cell without an entry would leave a null one.
    std::array<JewelsSaveString*, BOARD_CELLS> byCell{};
    for (JewelsSaveString& jewel : jewels)
        byCell[Cell{jewel.row, jewel.col}.index()] = &jewel;
    for (int col = 0; col < BOARD_COLUMNS; ++col) {
        std::vector<JewelsSaveString*> gaps;
        int row = 0;
        // With rows 2 and 3 gone, rows 4 to 8 are renumbered 2 to 6 and the two gaps become rows 7
        // and 8.
        for (Cell cell{0, col}; cell.isOnBoard(); ++cell.row) {
            if (cell.isVisible() && isGone(cell))
                gaps.push_back(byCell[cell.index()]);
            else
                byCell[cell.index()]->row = row++;
        }
        for (JewelsSaveString* gap : gaps)
            *gap = {.row = row++, .col = col, .type = drawColour(REFILL_TABLE)};
    }
    return jewels;
}

JewelsSprite& JewelsBoard::add(JewelsSprite* jewel, Cell cell) {
    jewel->setCell(cell.row, cell.col);
    jewelsBoard[cell.index()] = jewel;
    allJewels.push_back(jewel);
    screen.boardBatchNode->addChild(jewel);
    return *jewel;
}

void JewelsBoard::growIn(jewels_type type, Cell cell) {
    JewelsSprite& jewel = add(JewelsSprite::create(type, screen.particleBatchNode), cell);
    jewel.changeState(JewelsStateAppear);
    jewel.setScale(0);
}

Cell JewelsBoard::cellOf(const JewelsSprite& jewel) const {
    const auto found = std::ranges::find(jewelsBoard, &jewel);
    if (found == jewelsBoard.end())
        return NO_CELL;
    return Cell::fromIndex(static_cast<int>(found - jewelsBoard.begin()));
}

void JewelsBoard::listJewelsByCell() {
    allJewels = JewelList(jewelsBoard.begin(), jewelsBoard.end());
}

void JewelsBoard::exchange(Cell one, Cell other) {
    std::swap(jewelsBoard[one.index()], jewelsBoard[other.index()]);
    // The grid is already swapped, so at(one) is the jewel that came from the other cell. Its own
    // cell stays as it was, and starting the move is left to the caller, as in shiftPair.
    at(one).setEndCell(one.row, one.col);
    at(other).setEndCell(other.row, other.col);
}

void JewelsBoard::replace(Cell cell, jewels_type type) {
    // This reference keeps the old jewel alive until it has left both the list and the scene. The
    // new one joins the end of the list, which changes the cell's place in the scan order.
    const Ref<JewelsSprite> old = &at(cell);
    std::erase(allJewels, old);
    old->removeFromParent();
    growIn(type, cell);
}

void JewelsBoard::dropIn(Cell cell, jewels_type type, int fromRow) {
    JewelsSprite& jewel = at(cell);
    jewel.setType(type);
    jewel.setIsFallJewels(false); // or it would jump to its cell
    jewel.setCell(fromRow, cell.col);
    jewel.setScale(1);
    jewel.setPosition(cellCentre(fromRow, cell.col));
    fallTo(jewel, cell);
}

bool JewelsBoard::isLeaving(Cell cell) const {
    const JewelsSprite& jewel = at(cell);
    return cell.isVisible() && (jewel.getState() == JewelsStateEliminate || !jewel.isVisible());
}

bool JewelsBoard::isAtRest() const {
    return std::ranges::all_of(VISIBLE_CELLS, [this](Cell cell) { return isPlayable(at(cell)); });
}

bool JewelsBoard::isCalm() const {
    return std::ranges::all_of(jewelsBoard, &JewelsSprite::isAtRest);
}

bool JewelsBoard::isCheckJewelsMoving() const {
    return std::ranges::any_of(allJewels, [](auto& jewel) { return isMoving(*jewel); });
}

void JewelsBoard::checkDisappear() {
    isDisappearing = std::ranges::any_of(allJewels, [](auto& jewel) {
        // Hidden jewels are left out: they have finished shrinking and wait for the refill, which
        // this flag holds back.
        return jewel->getState() == JewelsStateEliminate && jewel->isVisible();
    });
}

void JewelsBoard::modityJewPos() {
    for (Cell cell : ALL_CELLS) {
        JewelsSprite& jewel = at(cell);
        if (jewel.getState() == JewelsStateIdle) {
            jewel.setCell(cell.row, cell.col);
            jewel.setEndCell(cell.row, cell.col);
        }
    }
}

void JewelsBoard::stopShining() {
    for (JewelsSprite* jewel : allJewels) {
        if (jewel->getState() == JewelsStateMask)
            jewel->setState(JewelsStateIdle);
    }
}

void JewelsBoard::controlJewels() {
    if (isDisappearing)
        return;
    for (int col = 0; col < BOARD_COLUMNS; ++col) {
        // A busy column holds back those to its right as well.
        if (!isColumnStill(col))
            return;
        closeGaps(col);
    }
    if (isReshufflePending)
        reshuffleWhenSettled();
}

bool JewelsBoard::isColumnStill(int col) const {
    for (int row = 0; row < BOARD_VISIBLE_ROWS; ++row) {
        // Visibility does not matter here: a hidden jewel in a still state passes, so a column
        // with gaps can reach closeGaps.
        if (!isStill(at({row, col})))
            return false;
    }
    return true;
}

void JewelsBoard::closeGaps(int col) {
    std::array<JewelsSprite*, BOARD_VISIBLE_ROWS> gaps{};
    int gapCount = 0;
    // Going upwards, each jewel drops by the number of gaps below it, into a slot that has already
    // been read. With gaps in rows 2 and 3, the jewels of rows 4 to 8 fall to rows 2 to 6. The one
    // in the hidden row is not taken for a gap and falls with the others.
    for (Cell cell{0, col}; cell.isOnBoard(); ++cell.row) {
        JewelsSprite& jewel = at(cell);
        if (cell.isVisible() && !jewel.isVisible()) {
            gaps[gapCount++] = &jewel;
        } else if (gapCount > 0) {
            const Cell lower{cell.row - gapCount, col};
            jewelsBoard[lower.index()] = &jewel;
            fallTo(jewel, lower);
        }
    }
    for (int gap = 0; gap < gapCount; ++gap) {
        // The sprites of the gaps go to the top of the column. In the same example they take rows
        // 7 and 8 and start from rows 9 and 10, so they fall two rows like the jewels below them.
        const Cell cell{BOARD_ROWS - gapCount + gap, col};
        jewelsBoard[cell.index()] = gaps[gap];
        dropIn(cell, drawColour(REFILL_TABLE), BOARD_ROWS + gap);
    }
}

void JewelsBoard::requestReshuffle() {
    isReshufflePending = true;
    // Cleared here so that just a rearrangement made after this request can stand in for it.
    isRearranged = false;
}

// The request is done with as soon as the rows are set moving, so that a game saved while they
// shift is not shuffled again when it is resumed.
void JewelsBoard::reshuffleWhenSettled() {
    if (!std::ranges::all_of(allJewels, [](auto& jewel) { return isSettled(*jewel); }))
        return;
    // shiftPair sets the flag, also when Hints reshuffles the board itself, and the request is
    // then dropped without a second shuffle.
    if (!isRearranged)
        changeColLeftRight();
    isRearranged = isReshufflePending = false;
}

void JewelsBoard::changeColLeftRight(bool logsPairs) {
    for (int row = 0; row < BOARD_VISIBLE_ROWS; ++row) {
        // Each column is drawn once, and their even number lets the loop end after four full
        // pairs. A fresh list per row keeps every jewel in its row.
        NumberArray columns = NumberArray::create(0, 1, 2, 3, 4, 5, 6, 7);
        while (columns.count() > 0) {
            const int one = takeAtRandom(columns);
            const int other = takeAtRandom(columns);
            if (shiftPair({row, one}, {row, other}) && logsPairs) {
                logInfo("left:{}, {}", row, one);
                logInfo("righte:{}, {}", row, other);
            }
        }
    }
    for (Cell cell : VISIBLE_CELLS)
        at(cell).setVisible(true);
}

bool JewelsBoard::shiftPair(Cell one, Cell other) {
    // Tested before anything is changed, so a refused pair leaves the grid, the flag and both
    // states as they were.
    if (at(one).getState() == JewelsStateEliminate || at(other).getState() == JewelsStateEliminate)
        return false;
    isRearranged = true;
    exchange(one, other);
    at(one).changeState(JewelsStateShift);
    at(other).changeState(JewelsStateShift);
    return true;
}

} // namespace kelvora
