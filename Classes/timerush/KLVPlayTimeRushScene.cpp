/*
 * Runs a Time Rush game: it sets up the screen, steps each frame, answers the pause and miner
 * buttons, and saves and restores the state. playFrame either advances play or, once the game is
 * over, detonates what is left; settleBoard follows in both cases. The time itself is kept by
 * `clock`, whose fields are copied to and from the saved game.
 */
#include "Classes/timerush/KLVPlayTimeRushScene.h"

#include "Classes/timerush/Detonation.h"

namespace kelvora {
KLVPlayTimeRushScene* KLVPlayTimeRushScene::create() {
    auto* layer = make<KLVPlayTimeRushScene>();
    layer->init();
    return layer;
}

void KLVPlayTimeRushScene::resetAllGameState() {
    PlayScene::resetAllGameState();
    states().setIsTrPLayMainFirst(false);
    states().setTrSpecialElimateCount(0);
    states().setTrFireElimateCount(0);
}

void KLVPlayTimeRushScene::initAllItemLayout() {
    screen.build(DESK_PICTURE, "play_bg_level2");
    screen.timeBar->setIsShowTimeLabel(true);
    screen.timeBar->setiMaxTime(TIME_RUSH_SECONDS);
    clock.show();
}

void KLVPlayTimeRushScene::playFrame(float dt) {
    board.modityJewPos();
    startWhenBoardIsReady(dt);
    lightning.clearSpentBolts(dt);
    board.checkDisappear();
    // The clock is stepped only in advancePlay, so time stands still throughout the finale.
    if (states().getTrGameOver())
        detonateLeftovers(*this);
    else
        advancePlay(dt);
    settleBoard(dt);
}

void KLVPlayTimeRushScene::advancePlay(float dt) {
    miners.update(dt);
    shine.lightTo(dt);
    hints.reshuffleWhenStuck();
    hints.hintWhenIdle(dt);
    // No time is charged before the board is ready for play.
    if (isBoardReady)
        clock.timeSpriteUpdate(dt);
    if (!scoring.isContinueFrozen) {
        scoring.updateContinueWindow(dt);
        scoring.offerItem();
    }
    input.detectFinishedSwap();
}

void KLVPlayTimeRushScene::settleBoard(float dt) {
    detectAfterChange();
    runSpecialEffects(dt);
    refillBoard();
    showScore(dt);
    // Repeated in each frame of the finale, after the score is shown.
    if (states().getTrGameOver())
        scoring.removePraise();
    screen.showGoodsCount();
}

void KLVPlayTimeRushScene::btnPausePressed(Object* sender) {
    logInfo("remain_time={}, total_time={:f}, froze_time={:f}", clock.remain_time, clock.total_time,
            clock.froze_time);
    PlayScene::btnPausePressed(sender);
}

void KLVPlayTimeRushScene::minerItemPressed(Object*) {
    // The finale steps neither the miner nor the clock.
    if (!isPlaying() || states().getTrGameOver())
        return;
    // The order of the cases protects the player's miners: during an effect or an owed freeze the
    // request is turned down before the stock is looked at, and the cart is offered only when the
    // stock is empty.
    if (isEffectRunning() || clock.isFreezeOwed())
        miners.shakeHead();
    else if (states().getMoney() > 0)
        clock.useMiner();
    else
        miners.offerCart();
}

void KLVPlayTimeRushScene::giveUp() {
    clock.giveUp();
    sound().stopSoundBackground();
    states().setIsTrShowNewRecord(false);
}

void KLVPlayTimeRushScene::restoreGameData() const {
    SavedTimeRushGame saved;
    saveShared(saved);
    saved.froze_time = clock.froze_time;
    saved.total_time = clock.total_time;
    // remain_time is derived from total_time but saved as well, so that a restored game can show
    // its seconds before the clock runs again.
    saved.remain_time = clock.remain_time;
    saved.fireElimateCount = states().getTrFireElimateCount();
    saved.specialElimateCount = states().getTrSpecialElimateCount();
    states().setTrGameRestore(saved.toString());
}

bool KLVPlayTimeRushScene::loadGameData(std::string_view text) {
    const std::optional<SavedTimeRushGame> saved = SavedTimeRushGame::parse(text);
    // Text that does not parse is refused before anything in the scene has changed.
    if (!saved)
        return false;
    loadShared(*saved);
    clock.froze_time = saved->froze_time;
    clock.total_time = saved->total_time;
    clock.remain_time = saved->remain_time;
    clock.show();
    states().setTrFireElimateCount(saved->fireElimateCount);
    states().setTrSpecialElimateCount(saved->specialElimateCount);
    if (saved->isGameOver) { // an ended game, as earlier versions saved it during the finale
        isBoardReady = true;
        // Comes after clock.show(), so the bar ends up empty and not at the saved time.
        clock.giveUp();
        ending.begin();
    }
    return true;
}

} // namespace kelvora
