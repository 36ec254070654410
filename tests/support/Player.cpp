/*
 * Lets tests play the game through touches and judge its board without asking the game's own move
 * search. Moves are found on a plain copy of the jewel types, where a swap can be tried without
 * disturbing anything on stage. Player acts on the play scene that is on stage: it puts one there,
 * turns cells into world points and hands taps and drags to the driver. isWaitingForMove decides
 * when a touch makes sense; waitForRest ticks towards it, and tryMove asks it before it plays.
 */
#include "tests/support/Player.h"

#include "Classes/core/Screens.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVPauseScene.h"

#include <algorithm>

namespace kelvora {
namespace {

using Types = std::array<jewels_type, BOARD_CELLS>;

// Counts the cell itself once, then walks both ways along the step: through the middle of R R R
// that is 1 + 1 + 1 = 3. The visibility test comes before the types are read, so a run ends at the
// edge and takes in no hidden cell.
int lengthOfLine(const Types& types, Cell through, Cell step) {
    int length = 1;
    for (const Cell way : {step, step * -1}) {
        for (Cell cell = through + way;
             cell.isVisible() && types[cell.index()] == types[through.index()]; cell = cell + way)
            ++length;
    }
    return length;
}

// Takes the types by value, so the swap is tried on a copy. Looking at the two moved cells is
// enough, as a line that the swap makes must pass through one of them.
bool isLegalSwap(Types types, Move move) {
    std::swap(types[move.from.index()], types[move.to.index()]);
    return std::ranges::any_of(std::array{move.from, move.to}, [&types](Cell cell) {
        return types[cell.index()] == jewels_special || lengthOfLine(types, cell, {0, 1}) >= 3 ||
               lengthOfLine(types, cell, {1, 0}) >= 3;
    });
}

} // namespace

SavedActionGame actionGameOn(const Drawing& drawing, Cell origin) {
    SavedActionGame saved;
    saved.jewels = layOut(drawing, origin);
    saved.isBoardReady = true;
    saved.level = 18;
    saved.barValue = 0.5f;
    return saved;
}

SavedTimeRushGame timeRushGameOn(const Drawing& drawing, Cell origin) {
    SavedTimeRushGame saved;
    saved.jewels = layOut(drawing, origin);
    saved.isBoardReady = true;
    return saved;
}

std::vector<Move> legalMoves(const JewelsBoard& board) {
    Types types{};
    for (Cell cell : ALL_CELLS)
        types[cell.index()] = board.at(cell).getType();

    std::vector<Move> moves;
    for (Cell cell : VISIBLE_CELLS) {
        // The tap is written as a move from the cell to itself, and no swap is listed that starts
        // here.
        if (types[cell.index()] == jewels_rearrangement) {
            moves.push_back({cell, cell});
            continue;
        }
        // Looking only towards the next column and the next row lists each pair of neighbours
        // once.
        for (const Cell neighbour : {cell + Cell{0, 1}, cell + Cell{1, 0}}) {
            if (neighbour.isVisible() && isLegalSwap(types, {cell, neighbour}))
                moves.push_back({cell, neighbour});
        }
    }
    return moves;
}

std::vector<std::string> boardFaults(const PlayScene& game) {
    const JewelList& jewels = game.board.getAllJewels();
    const std::size_t shown = findAll<JewelsSprite>(game.screen.boardBatchNode).size();
    if (jewels.size() != BOARD_CELLS || shown != BOARD_CELLS)
        return {fmt::format("{} jewels are listed and {} on stage", jewels.size(), shown)};

    std::vector<std::string> faults;
    for (Cell cell : ALL_CELLS) {
        const JewelsSprite& jewel = game.board.at(cell);
        const auto expect = [&](bool holds, std::string_view fault) {
            if (!holds)
                faults.push_back(fmt::format("the jewel at {},{} {}", cell.row, cell.col, fault));
        };
        // cellOf gives one cell for a jewel, so of two cells that hold the same jewel at least one
        // fails here.
        expect(game.board.cellOf(jewel) == cell, "holds another cell too");
        expect(std::ranges::count(jewels, &jewel, &Ref<JewelsSprite>::get) == 1, "is not listed");
        expect(jewel.getParent() == game.screen.boardBatchNode, "is off the board");
        expect(isPiece(jewel.getType()), "has no type");
    }
    return faults;
}

bool isWaitingForMove(const PlayScene& scene) {
    // A tapped rearrangement jewel's reshuffle waits for as long as another is on the board.
    const bool rearranges = scene.input.rearrangeTapped &&
                            std::ranges::count(scene.board.getAllJewels(), jewels_rearrangement,
                                               &JewelsSprite::getType) == 0;
    const bool reshuffles =
        scene.board.isReshufflePending || rearranges || scene.rules.isNoMoveNoticeShown.get();
    // Rest alone is not enough: a walk, a waiting swap or a reshuffle may still be under way while
    // the jewels stand still.
    return scene.isPlaying() && scene.isBoardInPlay() && scene.board.isAtRest() && !reshuffles &&
           !scene.board.isDisappearing && !scene.walk.isRunning() && !scene.input.isSwapPending &&
           !states().getJewelsHasChanged();
}

PlayScene& Player::start(GAME_MODE mode) {
    // makeGame is given no mode, so the mode has to be in the shared states before it is called.
    states().setGameMode(mode);
    driver.show(screens::makeGame());
    return game();
}

PlayScene& Player::resume(GAME_MODE mode, const std::string& savedGame) {
    (mode == GAME_MODE_ACTION ? ACTION_RULES : TIME_RUSH_RULES).savedGame.set(savedGame);
    PlayScene& scene = start(mode);
    // The jewel is looked up only once the board is dealt; the last cell stands for the whole
    // board.
    driver.tickUntil([&board = scene.board] {
        return board.isDealt() && board.at(ALL_CELLS.back()).getState() != JewelsStateAppear;
    });
    driver.tick();
    return scene;
}

PlayScene& Player::resume(const SavedActionGame& saved) {
    return resume(GAME_MODE_ACTION, saved.toString());
}

PlayScene& Player::resume(const SavedTimeRushGame& saved) {
    return resume(GAME_MODE_TIME_RUSH, saved.toString());
}

Point Player::placeOf(Cell cell) const {
    return game().toWorld(cellCentre(cell.row, cell.col));
}

void Player::tap(Cell cell) {
    driver.tap(placeOf(cell));
}

void Player::swapByTaps(Move move) {
    tap(move.from);
    tap(move.to);
}

void Player::swapByDrag(Move move) {
    driver.drag(placeOf(move.from), placeOf(move.to));
}

// The choice wraps round: with 5 legal moves, choice 7 plays index 2. A move from a cell to itself
// becomes a drag that ends where it began.
bool Player::tryMove(std::size_t choice) {
    if (!isWaitingForMove())
        return false;
    const std::vector<Move> moves = legalMoves(game().board);
    if (!moves.empty())
        swapByDrag(moves[choice % moves.size()]);
    return !moves.empty();
}

bool Player::isWaitingForMove() const {
    // The namespace is needed, as the bare name would find this method, which takes no scene.
    return kelvora::isWaitingForMove(game());
}

bool Player::waitForRest(double withinSeconds) {
    return driver.tickUntil([this] { return isWaitingForMove(); }, withinSeconds);
}

// The dialog ignores its buttons until it has dropped in.
void Player::closePauseDialog() {
    driver.tickUntil([] {
        auto* dialog = findOnStage<KLVPauseScene>();
        if (dialog)
            dialog->btnPlayPressed(nullptr);
        return !dialog;
    });
}

void Player::answerAskForHelp(bool yes) {
    if (!driver.tickUntil([] { return findOnStage<KLVAskForHelp>() != nullptr; }, 1))
        return;
    // The reference holds the dialog while its own button handler runs.
    const Ref<KLVAskForHelp> dialog = findOnStage<KLVAskForHelp>();
    if (yes)
        dialog->btnYesPress(nullptr);
    else
        dialog->btnNoPress(nullptr);
}

} // namespace kelvora
