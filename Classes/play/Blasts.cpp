/*
 * Spreads explosions over the board by recursion. A fire blast hits its block of cells, gathers
 * the jewels that will go off in turn, and fires them once the block is done; a special explosion
 * sweeps its row and column and sets off what it meets on the way. Both leave the clearing to
 * Eliminations, at once or deferred. The "already added" mark ends the recursion, so it is set
 * before a jewel's own explosion spreads.
 */
#include "Classes/play/Blasts.h"

#include "Classes/play/PlayScene.h"

namespace kelvora {
namespace {

constexpr int SPECIAL_EXPLOSION_POINTS = 300;

// The order decides which of the jewels that a blast reaches goes off first.
constexpr Cell BLAST_ORDER[]{{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 1}, {0, -1}};
// Rows count inwards from the edge here.
constexpr Cell EDGE_BLAST_ORDER[]{{1, 0}, {0, 1}, {1, -1}, {0, -1}, {1, 1}};
// The last column has no neighbours to its right, so three offsets remain.
constexpr Cell RIGHT_CORNER_BLAST_ORDER[]{{1, 0}, {0, -1}, {1, -1}};

bool isFreshSpecial(const JewelsSprite& jewel) {
    return jewel.getType() == jewels_special && !jewel.getIsAlreadyAdd();
}

} // namespace

bool Blasts::canBlast(const JewelsSprite& jewel) const {
    return !game.rules.fireBlastsOnce || !jewel.getIsAlreadyAdd();
}

void Blasts::fireEliminate(JewelsSprite& jewel, bool defer, int points) {
    if (!canBlast(jewel))
        return;
    jewel.setIsAlreadyAdd(true);
    game.scoring.scoreBlast(jewel.getPosition(), points == 0);

    // A jewel that is caught in mid-fall blasts where it was going to land.
    const Cell centre = game.board.cellOf(jewel);
    Chain chain;
    for (Cell cell : blastCells(centre))
        hit(game.board.at(cell), defer, chain);
    for (JewelsSprite* special : chain.specials)
        specialEliminate(*special, defer, points);
    for (JewelsSprite* fireJewel : chain.fireJewels)
        fireEliminate(*fireJewel, defer, points);

    playIfSoundsOn(&Sound::playSoundFireDisapp);
    consumedSpecials.set(centre.index());
    if (game.rules.countsUsedJewels)
        states().setTrFireElimateCount(states().getTrFireElimateCount() + 1);
}

std::vector<Cell> Blasts::blastCells(Cell centre) const {
    // A centre in the hidden row, or off the board, reaches no neighbours.
    if (!centre.isVisible())
        return {centre};
    const bool inTopRow = centre.row == BOARD_VISIBLE_ROWS - 1;
    const bool byEdgeOrder = game.rules.hasEdgeBlastOrder && (inTopRow || centre.row == 0);
    std::span<const Cell> order = BLAST_ORDER;
    if (byEdgeOrder && centre.col == BOARD_COLUMNS - 1)
        order = RIGHT_CORNER_BLAST_ORDER;
    else if (byEdgeOrder)
        order = EDGE_BLAST_ORDER;

    std::vector<Cell> cells;
    for (Cell offset : order) {
        // In the top row the offset is mirrored to point inwards: {1, 0} becomes {-1, 0}, which
        // leads from row 7 to row 6.
        const Cell cell =
            centre + (byEdgeOrder && inTopRow ? Cell{-offset.row, offset.col} : offset);
        if (cell.isVisible())
            cells.push_back(cell);
    }
    // The centre is hit last, like any other cell; the mark that fireEliminate() has already set
    // keeps it out of its own chain.
    cells.push_back(centre);
    return cells;
}

void Blasts::hit(JewelsSprite& jewel, bool defer, Chain& chain) {
    if (isFreshSpecial(jewel)) {
        jewel.setIsAlreadyAdd(true);
        chain.specials.push_back(&jewel);
    } else if (jewel.getHasTurnToFireJew() && !jewel.getIsAlreadyAdd()) {
        // Not marked here, unlike a special jewel: under fireBlastsOnce, canBlast() would turn a
        // marked one away when its turn comes.
        chain.fireJewels.push_back(&jewel);
    } else if (jewel.getType() == jewels_rearrangement) {
        // The parameter is a copy, so only this jewel goes at once and the rest of the block keeps
        // the caller's choice.
        defer = false;
        game.onRearrangementBlasted();
    } else {
        jewel.setEffect(true);
    }
    game.eliminations.eliminate(jewel, defer);
}

void Blasts::specialEliminate(JewelsSprite& special, bool defer, int points) {
    const Cell centre = ownCell(special);
    isSpecialExploding = true;
    game.scoring.add(SPECIAL_EXPLOSION_POINTS);
    game.lightning.initElectricEffect(centre);
    countUsedSpecial();

    for (JewelsSprite* jewel : game.board.getAllJewels()) {
        const Cell cell = ownCell(*jewel);
        if (!cell.isVisible() || (cell.row != centre.row && cell.col != centre.col))
            continue;
        // The exploding jewel lies in its own row and column, so a visible one is eliminated by
        // this loop too.
        game.eliminations.eliminate(*jewel, defer);
        if (jewel->getHasTurnToFireJew())
            fireEliminate(*jewel, defer, points);
        if (isFreshSpecial(*jewel)) {
            // Marked before the call, or two special jewels in one row would set each other off
            // without end.
            jewel->setIsAlreadyAdd(true);
            specialEliminate(*jewel, defer, points);
        }
    }
}

void Blasts::countUsedSpecial() const {
    if (game.rules.countsUsedJewels)
        states().setTrSpecialElimateCount(states().getTrSpecialElimateCount() + 1);
}

// Sound and lightning start once and the disarmed flag holds them until the timer ends; an
// explosion that begins meanwhile shares that end.
void Blasts::updateSpecialEffect(float dt) {
    if (!isSpecialExploding)
        return;
    if (specialEffectTimer.run(dt)) {
        isSpecialExploding = false;
        isSpecialSoundArmed = true;
        sound().stopSoundSpecialDisapp();
        game.lightning.isRowColLightning = false;
    } else if (isSpecialSoundArmed) {
        isSpecialSoundArmed = false;
        playIfSoundsOn(&Sound::playSoundSpecialDisapp);
        game.lightning.isRowColLightning = true;
    }
}

} // namespace kelvora
