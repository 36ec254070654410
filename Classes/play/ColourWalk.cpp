/*
 * Strikes the jewels of one type one after another, a target each time the timer comes round.
 * start() fixes the list of cells, and the per-frame step moves an index along it until finish()
 * lets the special jewel go. The list holds cells rather than jewels, so each strike looks up
 * afresh what stands there. Until it finishes, the walk freezes the streak and keeps restarting
 * the hints' idle time.
 */
#include "Classes/play/ColourWalk.h"

#include "Classes/play/PlayScene.h"

namespace kelvora {
namespace {

constexpr int STRIKE_POINTS = 20;

// The walk takes the board's four quarters like the words of a page, and reads each like a page.
constexpr int QUARTER = BOARD_COLUMNS / 2;
constexpr Cell QUARTERS_TOP_LEFT[]{{7, 0}, {7, 4}, {3, 0}, {3, 4}};

// From the left it opens with row 7, columns 0 to 3. From the right each column is mirrored as 7 -
// col, so it opens with columns 7 to 4.
std::vector<Cell> cellsInWalkOrder(bool fromLeft) {
    std::vector<Cell> cells;
    for (Cell corner : QUARTERS_TOP_LEFT) {
        for (int row = corner.row; row > corner.row - QUARTER; --row) {
            for (int col = corner.col; col < corner.col + QUARTER; ++col)
                cells.push_back({row, fromLeft ? col : BOARD_COLUMNS - 1 - col});
        }
    }
    return cells;
}

} // namespace

void ColourWalk::start(JewelsSprite& special, jewels_type type) {
    isColourWalk = true;
    walkTargets = specialJewEliminate(special, type);
    walkIndex = 0;
    walkSpecialCell = ownCell(special);
    walkSpecialPoint = special.getPosition();
    // While marked, the special jewel does not count as fresh, so a blast that reaches it does not
    // set it off.
    special.setIsAlreadyAdd(true);
    game.blasts.consumedSpecials.set(walkSpecialCell.index());
}

std::vector<Cell> ColourWalk::specialJewEliminate(const JewelsSprite& special,
                                                  jewels_type type) const {
    const bool fromLeft = special.getCol() >= QUARTER; // the far side comes first
    std::vector<Cell> targets = cellsInWalkOrder(fromLeft);
    std::erase_if(targets, [&](Cell cell) { return game.board.at(cell).getType() != type; });
    return targets;
}

void ColourWalk::controlSpecialEliminate(float dt) {
    // The index stays 0 until the first strike, so the score is taken again each frame until then
    // and holds none of the walk's own points.
    if (walkIndex == 0)
        scoreBeforeWalk = static_cast<float>(game.rules.score.get());
    // Tested before the timer, so a walk without targets finishes on its first frame.
    if (walkIndex == walkTargets.size())
        return finish();

    game.scoring.isContinueFrozen = true;
    game.hints.restartIdleTime();
    if (!colourWalkTimer.run(dt))
        return;
    // The index moves on even if the jewel has gone; that turn passes without a strike or points.
    if (JewelsSprite* jewel = jewelStandingOn(walkTargets[walkIndex++]))
        strike(*jewel);
}

// A level change can overtake a walk; the new board's jewels are safe while they fall.
JewelsSprite* ColourWalk::jewelStandingOn(Cell cell) const {
    JewelsSprite& jewel = game.board.at(cell);
    return ownCell(jewel) == cell ? &jewel : nullptr;
}

void ColourWalk::strike(JewelsSprite& jewel) {
    game.lightning.initElectricEffectSpe(walkSpecialPoint, jewel.getPosition());
    if (jewel.getHasTurnToFireJew()) {
        game.blasts.isSpecialExploding = true;
        game.blasts.fireEliminate(jewel, false, 0);
    } else {
        if (game.rules.walkCollectsItems)
            game.eliminations.collectItem(jewel);
        jewel.changeState(JewelsStateEliminate);
    }
    playIfSoundsOn(&Sound::playSoundSpecialDisapp);
    game.scoring.add(STRIKE_POINTS);
}

void ColourWalk::finish() {
    if (JewelsSprite* special = jewelStandingOn(walkSpecialCell))
        special->changeState(JewelsStateEliminate);
    game.lightning.initElectric();
    game.blasts.countUsedSpecial();
    playIfSoundsOn(&Sound::playSoundSpecialDisapp);

    game.scoring.isContinueFrozen = false;
    game.blasts.isSpecialExploding = false;
    isColourWalk = false;
    walkSpecialCell = NO_CELL;
    scoreBeforeWalk = 0;
}

} // namespace kelvora
