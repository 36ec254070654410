/*
 * Runs the miner and his cart, whose states update advances once a frame and taps can change in
 * between. A spend starts in sendToBar, which only records the bonus and marks the spend as
 * pending. isFeedingBonus then tells the mode when to feed that bonus in, and takes the miner from
 * the stock at the end. The stock itself is the money in the shared game state, and the number on
 * the sprite is a copy that showStock refreshes. build must run first, since the other methods use
 * its sprites without a check.
 */
#include "Classes/play/MinerStation.h"

#include "Classes/play/PlayScene.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr int TIPS_FRAMES = 80;
constexpr int CART_CALL_FRAMES = 32;
constexpr float CART_ROLL_SECONDS = 1;

} // namespace

void MinerStation::build() {
    const Point home = itemPosition("pos_play_item_miner");
    minerSprite = MinerSprite::createWithFrameName(numberedFrameName("play_animate_standby", 1));
    minerSprite->setPosition(home);
    game.screen.animationBatchNode->addChild(minerSprite);
    showStock();
    minerSprite->showMinerCount();

    cartSprite = CartSprite::create();
    parkingPlace = {winSize().width + cartSprite->getContentSize().width / 2, home.y};
    cartSprite->setPosition(parkingPlace);
    game.screen.animationBatchNode->addChild(cartSprite);
}

void MinerStation::update(float dt) {
    cartMove();
    finishCartMove();
    if (isStandingBy())
        tidyUp();
    if (minerSprite->getState() == MINER_BACKWARD)
        game.screen.timeBar->changeState(BAR_REFILL_FLASH);
    minerSprite->update(dt);
    callCartWhenOutOfMiners();
}

void MinerStation::cartMove() {
    // The miner may stay in his push state for many frames, so isCartOut lets one roll start and
    // no more. It stays set after the roll, until sendToBar clears it.
    if (minerSprite->getState() != MINER_PUSH || isCartOut)
        return;
    isCartOut = true;
    cartSprite->changeState(CART_MOVING);
    cartMoveAction = cartSprite->runAction(
        actions::moveTo(CART_ROLL_SECONDS, itemPosition("pos_play_cart_move_end")));
}

void MinerStation::finishCartMove() {
    // Dropping the finished action makes the cart settle once, and not again on each later frame.
    if (cartMoveAction && cartMoveAction->isDone()) {
        cartMoveAction = nullptr;
        cartSprite->changeState(CART_NORMAL);
    }
}

// Miners can be bought at any time, and the cart has then done its job.
void MinerStation::tidyUp() {
    showStock();
    if (minerSprite->getMinerCount() > 0)
        cartSprite->setPosition(parkingPlace);
}

void MinerStation::callCartWhenOutOfMiners() {
    if (!isStandingBy() || isCartOut || states().getMoney() > 0)
        return;
    // The count is kept when the conditions lapse, so the 32 frames need not follow one another.
    if (++cartWaitFrames == CART_CALL_FRAMES) {
        cartWaitFrames = 0;
        game.minerItemPressed(nullptr);
    }
}

bool MinerStation::touchBegan(Point point) {
    if (minerSprite->isCollision(point))
        game.minerItemPressed(nullptr);
    else if (cartSprite->isCollision(point))
        cartItemPressed(nullptr);
    else
        return false;
    return true;
}

void MinerStation::cartItemPressed(Object*) {
    playClick();
    minerSprite->changeState(MINER_STANDBY);
    cartSprite->changeState(CART_NORMAL);
    game.btnPausePressed(nullptr);
    application().buyChips(1);
}

void MinerStation::sendToBar(float bonus, float barShare) {
    const BarSprite& bar = *game.screen.timeBar;
    const Point fillEnd = bar.getItemPosition() + Point{bar.barBoundBox().width, 0};
    // The drag runs right from the fill's end: with a bar 400 wide and a barShare of 0.25 it
    // covers 100.
    const Point drop = fillEnd + minerSprite->getContentSize().centre();
    minerSprite->dragToPosion(drop, drop + Point{bar.barContentSize().width * barShare, 0});
    playIfSoundsOn(&Sound::playSoundMinerFlash);

    minerBonusPending = bonus;
    isMinerSpendPending = true;
    isCartOut = false;
}

void MinerStation::offerCart() {
    if (!isCartOut) {
        const Point toHandle{cartSprite->getContentSize().width / 2, 0};
        const Point middle{winSize().width / 2, minerSprite->getPosition().y};
        minerSprite->pushCartToPosion(cartSprite->getPosition() + toHandle, middle + toHandle);
        return;
    }
    shakeHead();
    say(MinerSprite::TIPS_BUY_MINERS);
    const BAR_STATE bar = game.screen.timeBar->getState();
    if (bar != BAR_BING_SHOW && bar != BAR_BING_FADE)
        cartSprite->changeState(CART_ON);
}

void MinerStation::say(int tips) const {
    minerSprite->showMinerTips(tips, TIPS_FRAMES);
}

void MinerStation::offerHelpBelow(float limit, float left) {
    // With a limit of 10, 12 left arms the tip, 9 shows it, 8 stays silent and exactly 10 changes
    // nothing. The flag starts set, so nothing is said before the value has once been above the
    // limit.
    if (left > limit)
        isMinerTipShown = false;
    else if (left < limit && !std::exchange(isMinerTipShown, true))
        say(MinerSprite::TIPS_NEED_HELP);
}

void MinerStation::showStock() const {
    minerSprite->setMinerCount(states().getMoney());
}

bool MinerStation::isFeedingBonus() {
    // Feeding starts when he reaches MINER_BACKWARD, and then keeps itself going through
    // isMinerBonusRunning, whatever he does next, until nothing is pending.
    const bool atWork = isMinerBonusRunning || minerSprite->getState() == MINER_BACKWARD;
    isMinerBonusRunning = minerBonusPending > 0 && atWork;
    // The exchange charges each spend once. A stock of 3 becomes 2, and a stock of 0 stays 0.
    if (minerBonusPending <= 0 && std::exchange(isMinerSpendPending, false)) {
        // While this game lay saved, the last miner may have been spent in the other mode.
        states().setMoney(std::max(states().getMoney(), 1) - 1);
        showStock();
    }
    return isMinerBonusRunning;
}

void MinerStation::useAutoMiner() {
    // While he is busy the request stays set and is tried again at the next call.
    if (!isAutoMiner || !isStandingBy() || isMinerSpendPending)
        return;
    isAutoMiner = false;
    if (states().getMoney() > 0)
        game.minerItemPressed(nullptr);
}

} // namespace kelvora
