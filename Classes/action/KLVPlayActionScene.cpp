/*
 * Plays a game of successive levels by driving its parts once a frame in a fixed order: miners,
 * idle aids or level-change tidying, board, scoring, input, refill and, near the end, the bar. A
 * full bar begins the level change, which raises flags in the shared states(); the next frame
 * reads them early on to choose between tending the board and clearing it. Saving and loading pass
 * the same flags, the bar and the level change through one text.
 */
#include "Classes/action/KLVPlayActionScene.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float MINER_OFFERS_HELP_BELOW = 0.3f;

} // namespace

KLVPlayActionScene* KLVPlayActionScene::create() {
    auto* layer = make<KLVPlayActionScene>();
    layer->init();
    return layer;
}

void KLVPlayActionScene::resetAllGameState() {
    // The shared reset runs first, so that the values set below have the last word.
    PlayScene::resetAllGameState();
    states().setBackGroundIndex(0);
    states().setIsPLayMainFirst(true);
    states().setLevelChange(false);
    states().setLevelUp(false);
    states().setCurrentLevelScore(0);
    states().setReduseScore(0);
}

void KLVPlayActionScene::initAllItemLayout() {
    SpriteFrameCache::shared().addSheet("playPageDownBG1.plist");
    screen.build(FIRST_DESK_PICTURE, "play_bg_level");
    screen.timeBar->setIsShowTimeLabel(false);
    // A level starts on a half bar; the first frame, which is the deal's, shows it so.
    screen.timeBar->setProportion(LevelBar::HALF);
    screen.timeBar->update(0);
    levelNumber =
        screen.addNumber("play_number_level_small", "pos_play_ac_level", states().getLevel(), true);
}

void KLVPlayActionScene::handleJewelsAndPosition() {
    levelChange.showLevelAtGameStart();
    PlayScene::handleJewelsAndPosition();
}

void KLVPlayActionScene::playFrame(float dt) {
    // The replay mark lasts only until the first frame is played.
    setIsReplay(false);
    miners.update(dt);
    startWhenBoardIsReady(dt);
    if (states().getLevelUp())
        clearAwayForLevelChange();
    else
        tendIdleBoard(dt);
    showLevelNumber(dt);
    lightning.clearSpentBolts(dt);

    board.checkDisappear();
    // Once this lowers the level-up flag, the bar's update further down counts points and drains
    // again within the same frame.
    levelChange.endWhenLanded();
    board.modityJewPos();
    scoring.updateContinueWindow(dt);
    scoring.offerItem();
    input.detectFinishedSwap();
    detectAfterChange();
    runSpecialEffects(dt);
    // From the first blown row until the next level is entered the gaps must stay open, or new
    // jewels would drop into rows that the row bomb has just emptied.
    if (!levelChange.holdsRefill())
        refillBoard();

    showScore(dt);
    // Comes after showScore, because in level 1 the bar is worked out from the number on display.
    bar.gameTimeAndGameOverUpdate(dt);
    miners.offerHelpBelow(MINER_OFFERS_HELP_BELOW, bar.barValue);
    screen.showGoodsCount();
}

void KLVPlayActionScene::tendIdleBoard(float dt) {
    shine.lightTo(dt);
    hints.reshuffleWhenStuck();
    if (input.rearrangeTapped)
        reshuffleAfterTap();
}

// The tapped jewel goes first, and its gap is refilled.
void KLVPlayActionScene::reshuffleAfterTap() {
    const auto isRearrangement = [](auto& jewel) {
        return jewel->getType() == jewels_rearrangement;
    };
    // A tap that comes while the board is moving, or while a rearrangement jewel is still on it,
    // is not lost: the flag stays up and the check is repeated on later idle frames.
    if (!board.isCalm() || !board.isAtRest() ||
        std::ranges::any_of(board.getAllJewels(), isRearrangement))
        return;
    input.rearrangeTapped = false;
    board.changeColLeftRight();
}

void KLVPlayActionScene::clearAwayForLevelChange() {
    input.dropSelection();
    lightning.initElectric();
    scoring.removePraise();
}

void KLVPlayActionScene::showLevelNumber(float dt) {
    levelNumber->setUpdateNumber(states().getLevel());
    levelNumber->update(dt);
}

void KLVPlayActionScene::gameOverFrame(float dt) {
    PlayScene::gameOverFrame(dt);
    if (ending.isLayerShown())
        gameState = GAME_STATE_GAME_OVER_SHOWN;
}

bool KLVPlayActionScene::isBoardInPlay() const {
    // The flags stay up until the new board has landed, so input stays shut for the whole change
    // and not only while jewels are blown.
    return isBoardReady && !states().getLevelUp() && !states().getLevelChange();
}

void KLVPlayActionScene::minerItemPressed(Object*) {
    // The money count serves as the stock of miners: with none left, the press offers the cart
    // instead.
    if (states().getMoney() > 0)
        bar.useMiner();
    else
        miners.offerCart();
}

void KLVPlayActionScene::onItemCollected(Cell cell) {
    board.replace(cell, jewels_rearrangement);
}

void KLVPlayActionScene::onRearrangementBlasted() {
    // A full bar leads to a level change, which replaces the whole board, so a reshuffle would be
    // wasted.
    if (!bar.isFull())
        board.requestReshuffle();
}

void KLVPlayActionScene::giveUp() {
    bar.giveUp();
    for (JewelsSprite* jewel : board.getAllJewels())
        jewel->changeState(JewelsStateIdle);
    sound().pauseSoundBackground();
}

void KLVPlayActionScene::restoreGameData() const {
    // Writes a save and does not read one: everything goes into a SavedActionGame, whose text is
    // kept in states() for loadGameData.
    SavedActionGame saved;
    saveShared(saved);
    levelChange.save(saved);
    saved.isReshufflePending = board.isReshufflePending;
    saved.currentLevelScore = states().getCurrentLevelScore();
    saved.reduseScore = states().getReduseScore();
    saved.barValue = bar.barValue;
    saved.minerBonusAdded = bar.minerBonusAdded;
    states().setAcGameRestore(saved.toString());
}

std::vector<JewelsSaveString> KLVPlayActionScene::savedJewels() const {
    // In the middle of a change the board is partly blown and partly new, so the level change
    // decides what each cell is to be saved as.
    return levelChange.isUnderWay() ? levelChange.savedJewels() : PlayScene::savedJewels();
}

bool KLVPlayActionScene::loadGameData(std::string_view text) {
    logInfo("{}", text);
    const std::optional<SavedActionGame> saved = SavedActionGame::parse(text);
    // Text that can't be parsed is turned down before anything in the game has been altered.
    if (!saved)
        return false;
    loadShared(*saved);
    levelChange.load(*saved);
    board.isReshufflePending = saved->isReshufflePending;
    states().setCurrentLevelScore(saved->currentLevelScore);
    states().setReduseScore(saved->reduseScore);
    bar.barValue = saved->barValue;
    bar.minerBonusAdded = saved->minerBonusAdded;
    // Later levels don't need this, as their bar reads the saved level score and not the rolling
    // digits.
    bar.isScoreRollingIn = saved->level == 1;
    // Only the display is clamped, since barValue may hold the -1 that giving up leaves there.
    screen.timeBar->setProportion(std::clamp(bar.barValue, 0.0f, 1.0f));
    return true;
}

} // namespace kelvora
