/*
 * Watches a running game tick by tick and throws a Foul as soon as a rule is broken. tick() drives
 * the game and hands the play scene to watch(), which checks the board, the dialogs and the
 * progress, then updates the tally. Rules about duration rest on spells, which counts by name for
 * how many ticks in a row something has held; lasted() keeps these counts and limit() tests them.
 * The map holds only views of the names, so the names must outlive it, as string literals do.
 */
#include "tests/soak/Referee.h"

#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace kelvora {
namespace {

/// A selected jewel bobs this far.
constexpr float PLACE_TOLERANCE = 2.01f;
/// A move can be spent on a jewel that a stray tap has left selected, but not many in a row.
constexpr int MOST_FRUITLESS_MOVES = 40;

/// Time Rush's finale plays on the board, with no dialog over it, after the game's end.
bool isInPlay(const PlayScene& scene) {
    return scene.isPlaying() || scene.ending.isFinalePlaying();
}

bool startsRun(const JewelsBoard& board, Cell cell, Cell step) {
    const jewels_type type = board.at(cell).getType();
    // The far cell is tested first, so that the board is not asked for jewels beyond the visible
    // cells. From column 2 with step {0, 1}, columns 3 and 4 must match.
    return (cell + step * 2).isVisible() && board.at(cell + step).getType() == type &&
           board.at(cell + step * 2).getType() == type;
}

bool standsOn(const JewelsSprite& jewel, Cell cell) {
    const Point off = jewel.getPosition() - cellCentre(cell.row, cell.col);
    return ownCell(jewel) == cell && std::hypot(off.x, off.y) <= PLACE_TOLERANCE;
}

template <class Dialog>
int countOpen(const PlayScene& scene) {
    return static_cast<int>(std::ranges::count_if(
        scene.getChildren(), [](Node* child) { return dynamic_cast<Dialog*>(child) != nullptr; }));
}

} // namespace

std::string Tally::toString() const {
    return fmt::format("{:.1f} minutes, level {}, score {}, {}", ticks / 60.0 / TICKS_PER_SECOND,
                       highestLevel, highestScore, events);
}

PlayScene* Referee::game() {
    auto* scene = static_cast<PlayScene*>(application().getGameDelegate());
    // Being the delegate is not enough. The scene must also hang in the running scene, or callers
    // get null.
    return scene && scene->getParent() == Director::shared().getRunningScene() ? scene : nullptr;
}

void Referee::tick(int count) {
    for (; count > 0; --count) {
        driver.tick();
        ++tally.ticks;
        for (const std::string& error : driver.takeErrors())
            expect(false, "an error was logged: " + error);
        // Without a dealt board all spells start afresh. While the director is paused they stand
        // still instead, neither growing nor going back to 0.
        if (const PlayScene* scene = game(); !scene || !scene->board.isDealt())
            spells.clear();
        else if (!Director::shared().isPaused())
            watch(*scene);
    }
}

void Referee::expect(bool holds, std::string_view fault) const {
    if (holds)
        return;
    const PlayScene* scene = game();
    throw Foul(fmt::format("at tick {}, {}\nafter {}\n{}", tally.ticks, fault, tally.toString(),
                           scene && scene->board.isDealt() ? pictureOf(scene->board) : ""));
}

void Referee::noteGoodMove() {
    ++tally.events["move"];
    // The 40th move in a row without a gain in score still passes, the 41st throws. count() sets
    // the number back to 0.
    expect(++fruitlessMoves <= MOST_FRUITLESS_MOVES, "good moves are not taken");
}

void Referee::checkSavedGames() const {
    const std::string action = states().getAcGameRestore();
    const std::string timeRush = states().getTrGameRestore();
    expect(action.empty() || SavedActionGame::parse(action), "this is damaged: " + action);
    expect(timeRush.empty() || SavedTimeRushGame::parse(timeRush), "this is damaged: " + timeRush);
}

void Referee::watch(const PlayScene& scene) {
    for (const std::string& fault : boardFaults(scene))
        expect(false, fault);
    expect(states().getMoney() >= 0, "miners are owed");

    // A jewel takes its exact place in the tick after its landing.
    const bool isWaiting = isWaitingForMove(scene);
    // The first waiting tick gives 1 and is let off, so the check starts with the second.
    if (lasted("waiting", isWaiting) > 1)
        checkBoardAtRest(scene);
    checkDialogs(scene);
    // Outside play these spells are not touched. If a dialog interrupts one after 20 s, it goes on
    // from 20 s when play resumes on the same board.
    if (isInPlay(scene))
        checkProgress(scene, isWaiting);
    count(scene);
}

void Referee::checkBoardAtRest(const PlayScene& scene) const {
    for (Cell cell : VISIBLE_CELLS) {
        // Builds the text only once a fault is found, since the loop visits every visible cell in
        // each tick at rest.
        const auto at = [cell](std::string_view fault) {
            return fmt::format("{} at {},{} of a board at rest", fault, cell.row, cell.col);
        };
        if (startsRun(scene.board, cell, {0, 1}) || startsRun(scene.board, cell, {1, 0}))
            expect(false, at("a run is left"));
        if (!standsOn(scene.board.at(cell), cell))
            expect(false, at("a jewel is out of place"));
    }
}

void Referee::checkProgress(const PlayScene& scene, bool isWaiting) {
    const bool isFinale = scene.ending.isFinalePlaying();
    // The search for legal moves runs only while the board waits, because || stops at the first
    // true part. A finale counts towards the same 60 seconds.
    limit("no move can be made", isFinale || !isWaiting || legalMoves(scene.board).empty(), 60);
    limit("time stands still for the miner", scene.miners.isMinerSpendPending && !isFinale, 30);
}

void Referee::checkDialogs(const PlayScene& scene) {
    const int dialogs = countOpen<KLVPauseScene>(scene) + countOpen<KLVAskForHelp>(scene) +
                        countOpen<KLVGameOverScene>(scene);
    // The three kinds share one allowance, so a pause dialog on top of a time-out is a fault too.
    expect(dialogs <= (isInPlay(scene) ? 0 : 1), "a dialog too many is open");
    limit("play has stopped without a dialog", !isInPlay(scene) && dialogs == 0, 5);

    const bool isInPlace = scene.screen.boardBatchNode->getParent()->getPosition() == Point{} &&
                           scene.screen.infoLayer->getPosition() == Point{};
    limit("the screen has not slid back", isInPlay(scene) && !isInPlace, 1);
}

void Referee::count(const PlayScene& scene) {
    const bool isOver = scene.rules.isGameOver.get();
    const bool isAction = scene.rules.mode == GAME_MODE_ACTION;
    const std::pair<std::string_view, bool> happenings[]{
        {"Action game", isOver && isAction},
        {"Time Rush game", isOver && !isAction},
        {"level change", isAction && states().getLevelUp()},
        {"fever", scene.scoring.isFeverTime},
        {"colour walk", scene.walk.isRunning()},
        {"special explosion", scene.blasts.isSpecialExploding},
        {"no more moves", scene.rules.isNoMoveNoticeShown.get()},
        {"rearrangement", scene.input.rearrangeTapped || scene.board.isReshufflePending},
        {"freeze", scene.screen.timeBar->getState() == BAR_BING_SHOW},
        {"miner", scene.miners.isMinerSpendPending},
        {"empty stock", states().getMoney() == 0},
        {"time-out", scene.getGameState() == GAME_STATE_ASK_FOR_HELP},
        {"pause", scene.getGameState() == GAME_STATE_PAUSED},
    };
    for (const auto& [name, holds] : happenings) {
        // A happening is counted in the tick in which it begins: one that holds for 100 ticks adds
        // 1. Each name must reach lasted() once a tick, as a second call would lengthen the spell
        // twice.
        if (lasted(name, holds) == 1)
            ++tally.events[std::string(name)];
    }

    const int score = scene.rules.score.get();
    // The score is stored even when it drops. If a game ends at 500 and the next starts at 0,
    // nothing happens here, and the first points of the new game then set fruitlessMoves back.
    if (std::exchange(lastScore, score) < score)
        fruitlessMoves = 0;
    tally.highestScore = std::max(tally.highestScore, score);
    tally.highestLevel = std::max(tally.highestLevel, states().getLevel());
    // Multiplying before adding makes the result depend on the order of scores and jewels, not
    // just on their sum. The unsigned type may wrap around on overflow.
    tally.fingerprint = tally.fingerprint * 31 + score;
    for (Cell cell : ALL_CELLS)
        tally.fingerprint = tally.fingerprint * 31 + letterOf(scene.board.at(cell));
}

int Referee::lasted(std::string_view what, bool holds) {
    int& ticks = spells[what];
    return ticks = holds ? ticks + 1 : 0;
}

void Referee::limit(std::string_view what, bool holds, int seconds) {
    // Holding for exactly the given seconds still passes; the next tick throws.
    if (lasted(what, holds) > seconds * TICKS_PER_SECOND)
        expect(false, fmt::format("{}, for {} s", what, seconds));
}

} // namespace kelvora
