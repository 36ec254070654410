/*
 * Finds the lines on the board, passes them on to be eliminated, scored and blasted, and looks for
 * moves that would make one. A detection pass goes from fives to shapes to fours and threes, and
 * runs of four or five mark their jewels so that later tests in the same direction pass them over.
 * Each successful test also stores in matchKind whether the group holds fire jewels, which takeRun
 * reads right after. The search for a move uses the same test, but marks no jewel and leaves its
 * result in hintList.
 */
#include "Classes/play/MatchFinder.h"

#include "Classes/play/PlayScene.h"

#include <algorithm>

namespace kelvora {

// A straight run to look for, read from its start cell along the step. The key jewel's index is
// rounded down: 1 for lengths three and four, 2 for five.
struct MatchFinder::RunKind {
    int length;
    Cell step;
    TestMode mode;
    int points;

    /// The jewel that carries the score note and, as a rule, becomes the run's product.
    JewelsSprite& keyJewel(Group run) const { return *run[(length - 1) / 2]; }
};

namespace {

constexpr int SHORTEST_RUN = 3;
constexpr int FIRE_RUN = 4;
constexpr int SPECIAL_RUN = 5;

constexpr Cell RIGHTWARDS = stepOf(MOVE_DIRECTION_RIGHT);
constexpr Cell UPWARDS = stepOf(MOVE_DIRECTION_UP);
constexpr Cell DOWNWARDS = stepOf(MOVE_DIRECTION_DOWN);

bool isTaken(const JewelsSprite& jewel, MatchFinder::TestMode mode) {
    if (mode == MatchFinder::TestMode::row)
        return jewel.getIsFiveFound_Row() || jewel.getIsFourFound_Row();
    if (mode == MatchFinder::TestMode::column)
        return jewel.getIsFiveFound_Col() || jewel.getIsFourFound_Col();
    // Shapes ignore the marks, so their jewels may also belong to a long run.
    return false;
}

// Keeps the jewel of a long run out of later tests in the same direction.
void markAsTaken(JewelsSprite& jewel, int runLength, MatchFinder::TestMode mode) {
    const bool inRow = mode == MatchFinder::TestMode::row;
    if (runLength == SPECIAL_RUN && inRow)
        jewel.setIsFiveFound_Row(true);
    else if (runLength == SPECIAL_RUN)
        jewel.setIsFiveFound_Col(true);
    else if (inRow)
        jewel.setIsFourFound_Row(true);
    else
        jewel.setIsFourFound_Col(true);
}

bool isWithin(Cell cell, Cell lowest, Cell highest) {
    return cell.row >= lowest.row && cell.row <= highest.row && cell.col >= lowest.col &&
           cell.col <= highest.col;
}

} // namespace

bool MatchFinder::checkJewelsIsSameType(Group group, TestMode mode) {
    return group.size() >= SHORTEST_RUN && checkSpecialJewels(group, mode);
}

bool MatchFinder::checkSpecialJewels(Group group, TestMode mode) {
    for (const JewelsSprite* jewel : group) {
        if (jewel->getType() != group[0]->getType() || !isPlayable(*jewel) || isTaken(*jewel, mode))
            return false;
    }
    // Reached on success alone: a failed test leaves the kind and the list of the last match in
    // place.
    noteFireJewels(group);
    return true;
}

void MatchFinder::noteFireJewels(Group group) {
    std::string list;
    for (const JewelsSprite* jewel : group) {
        if (jewel->getHasTurnToFireJew())
            list += fmt::format("{},{};", ownCell(*jewel).row, ownCell(*jewel).col);
    }
    // The list looks like 3,4;3,5; with the row before the column. A plain group does not clear
    // the stored one, so the list belongs to the current match just while matchKind is withFire.
    matchKind = list.empty() ? MatchKind::plain : MatchKind::withFire;
    if (!list.empty())
        states().setFireJewelsList(std::move(list));
}

void MatchFinder::detectJewels() {
    if (!game.isBoardInPlay())
        return;
    passTotal = 0;
    game.eliminations.beginPass();
    findFives();
    findShapes();
    findFoursAndThrees();
    game.eliminations.endPass(passTotal);
}

void MatchFinder::findFives() {
    constexpr RunKind IN_ROW{5, RIGHTWARDS, TestMode::row, 160};
    constexpr RunKind IN_COL{5, UPWARDS, TestMode::column, 160};
    for (Cell cell : VISIBLE_CELLS) {
        if (!tryRun(IN_ROW, cell))
            tryRun(IN_COL, cell);
    }
}

void MatchFinder::findShapes() {
    for (Cell anchor : VISIBLE_CELLS) {
        for (const ShapeTest& test : game.rules.shapeTests) {
            if (isWithin(anchor, test.lowestAnchor, test.highestAnchor))
                tryShape(test, anchor);
        }
    }
}

void MatchFinder::findFoursAndThrees() {
    constexpr RunKind ROW_4{4, RIGHTWARDS, TestMode::row, 40};
    constexpr RunKind ROW_3{3, RIGHTWARDS, TestMode::row, 30};
    constexpr RunKind COL_4{4, DOWNWARDS, TestMode::column, 40};
    constexpr RunKind COL_3{3, DOWNWARDS, TestMode::column, 30};
    for (Cell cell : VISIBLE_CELLS) {
        if (!tryRun(ROW_4, cell))
            tryRun(ROW_3, cell);
    }
    // Columns are read downwards from cells that climb, so a column of four has already scored its
    // lower three when it is found.
    for (Cell cell : VISIBLE_CELLS) {
        // Four in rows 0 to 3 thus give 30 from row 2 and then 40 from row 3, 70 in all; threes
        // set no marks that could stop the four.
        if (!tryRun(COL_4, cell))
            tryRun(COL_3, cell);
    }
}

// A shape scores nothing itself: its two lines are found again as runs.
void MatchFinder::tryShape(const ShapeTest& test, Cell anchor) {
    const Cell junction = anchor + test.junction;
    // The junction goes first because the product is made from jewels[0].
    std::array<JewelsSprite*, 5> jewels{&game.board.at(junction)};
    std::ranges::transform(test.shape, jewels.begin() + 1,
                           [&](Cell arm) { return &game.board.at(junction + arm); });
    if (!checkJewelsIsSameType(jewels, TestMode::shape))
        return;
    game.eliminations.addMatched(jewels);
    game.eliminations.addFireProduct(*jewels[0]);
}

bool MatchFinder::tryRun(const RunKind& kind, Cell start) {
    // Testing the far end is enough, as the start comes from the visible cells and the run is
    // straight.
    if (!(start + kind.step * (kind.length - 1)).isVisible())
        return false;
    std::array<JewelsSprite*, SPECIAL_RUN> jewels{};
    for (int index = 0; index < kind.length; ++index)
        jewels[index] = &game.board.at(start + kind.step * index);
    const Group run = Group(jewels).first(kind.length);
    if (!checkJewelsIsSameType(run, kind.mode))
        return false;
    takeRun(kind, run);
    return true;
}

void MatchFinder::takeRun(const RunKind& kind, Group run) {
    // A single jewel that still has its fall mark is enough for the run not to count as the
    // player's.
    const bool playerMade = std::ranges::none_of(run, &JewelsSprite::getIsFallJewels);
    isPlayerRun = isPlayerRun || playerMade;

    // The blast scores in place of a short run that holds fire.
    const bool holdsFire = matchKind == MatchKind::withFire;
    // A four with fire adds 0 instead of 40, while a five keeps its 160.
    const int points = holdsFire && kind.length < SPECIAL_RUN ? 0 : kind.points;
    passTotal += points;
    const bool isListedFirst = game.rules.listsThreeBeforeBlast && kind.length == SHORTEST_RUN;
    if (isListedFirst)
        game.eliminations.addMatched(run);
    if (holdsFire)
        blastListedFireJewels();
    if (!isListedFirst)
        game.eliminations.addMatched(run);

    if (kind.length >= FIRE_RUN) {
        chooseProduct(kind, run, holdsFire);
        for (JewelsSprite* jewel : run)
            markAsTaken(*jewel, kind.length, kind.mode);
    }
    const Cell noteCell = ownCell(kind.keyJewel(run));
    game.scoring.addScoreNote(playerMade, noteCell.row, noteCell.col, points);
}

void MatchFinder::blastListedFireJewels() {
    for (const std::string& entry : Config::componentByChar(states().getFireJewelsList(), ';')) {
        if (const Cell cell = stringToRowCol(entry); cell.isVisible())
            game.blasts.fireEliminate(game.board.at(cell), true, passTotal);
    }
}

void MatchFinder::chooseProduct(const RunKind& kind, Group run, bool holdsFire) {
    const bool special = kind.length == SPECIAL_RUN;
    // In modes that ask for it, a four's product follows the swap, and a five's does so just when
    // the run also holds fire. Otherwise the product goes to the key jewel.
    const bool followsSwap =
        game.rules.productsFollowSwap && game.input.hasSwappedJewels() && (holdsFire || !special);
    for (JewelsSprite* jewel : run) {
        if (followsSwap ? !game.input.isSwapCell(ownCell(*jewel)) : jewel != &kind.keyJewel(run))
            continue;
        if (special)
            game.eliminations.addSpecialProduct(*jewel);
        else
            game.eliminations.addFireProduct(*jewel);
    }
}

bool MatchFinder::checkMoveCanBeDis(JewelsSprite& jewel, MOVE_DIRECTION direction) {
    // For a jewel at 2,2 moved right, along is 0,1, across is 1,0 and the goal is 2,3. The pairs
    // are then 1,3 with 0,3; 3,3 with 4,3; 2,4 with 2,5; and 1,3 with 3,3, where the goal is the
    // middle of the line. The cell that the jewel leaves is in none of them.
    const Cell along = stepOf(direction);
    const Cell across{along.col, along.row};
    const Cell goal = ownCell(jewel) + along;
    const std::array<std::pair<Cell, Cell>, 4> partners{{{goal - across, goal - across * 2},
                                                         {goal + across, goal + across * 2},
                                                         {goal + along, goal + along * 2},
                                                         {goal - across, goal + across}}};
    for (const auto& [one, other] : partners) {
        // This also rules out a goal beyond the visible board, since each pair then has a cell
        // beyond the same edge.
        if (!one.isVisible() || !other.isVisible())
            continue;
        const std::array line{&jewel, &game.board.at(one), &game.board.at(other)};
        if (checkJewelsIsSameType(line, TestMode::shape))
            return true;
    }
    return false;
}

bool MatchFinder::findCanDecJewels(bool forHint) {
    // A busy board answers true so that isStuck in Hints does not announce the end of moves too
    // early; hintList keeps its former content then. A hint skips this test, as btnHintPressed has
    // already asked for a calm board.
    if (!forHint && isBoardBusy())
        return true;
    hintList.clear();
    for (const JewelsSprite* jewel : game.board.getAllJewels()) {
        if (const Cell cell = ownCell(*jewel); cell.isVisible() && findMoveOf(cell))
            return true;
    }
    return findLoneJewel();
}

bool MatchFinder::isBoardBusy() const {
    return game.isEffectRunning() || !game.board.isAtRest();
}

bool MatchFinder::findMoveOf(Cell cell) {
    JewelsSprite& jewel = game.board.at(cell);
    for (MOVE_DIRECTION direction : MOVE_DIRECTIONS) {
        if (checkMoveCanBeDis(jewel, direction)) {
            // The jewel to move comes first: Hints takes the front of the list as the cell to
            // point at and charge for.
            hintList = {&jewel, &game.board.at(cell + stepOf(direction))};
            return true;
        }
    }
    return false;
}

// Special and rearrangement jewels can be played without a line.
bool MatchFinder::findLoneJewel() {
    for (JewelsSprite* jewel : game.board.getAllJewels()) {
        if (!isColour(jewel->getType())) {
            // A list of one tells Hints that there is no swap to show.
            hintList = {jewel};
            return true;
        }
    }
    return false;
}

} // namespace kelvora
