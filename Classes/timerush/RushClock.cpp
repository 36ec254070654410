/*
 * Steps the game's time once a frame and shows it in the time bar. timeSpriteUpdate does one of
 * three things: it uses up an owed freeze, stands still while the continue window is frozen, or
 * runs the clock. total_time is what counts; remain_time and the bar's proportion follow from it.
 * A miner's bonus is taken off total_time in small steps, frame by frame.
 */
#include "Classes/timerush/RushClock.h"

#include "Classes/play/PlayScene.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float GAME_SECONDS = TIME_RUSH_SECONDS;
constexpr float FREEZE_SECONDS = 5;
constexpr float THAW_SECONDS = 2;
constexpr int HURRY_BELOW = 16;
constexpr int MINER_OFFERS_HELP_BELOW = 20;
constexpr int MINER_SECONDS = 15;
constexpr float BONUS_PER_FRAME = 1;
constexpr float RESCUE_SECONDS = 2;

} // namespace

void RushClock::timeSpriteUpdate(float dt) {
    const float minerBonusStep = takeBonusStep();
    // A freeze waits for a miner who is at work, so that it cannot swallow his bonus.
    if (isFreezeOwed() && game.miners.minerSprite->isAtHome())
        stayFrozen(dt);
    else if (game.scoring.isContinueFrozen)
        setBarLook(BAR_NORMAL);
    else
        run(dt, minerBonusStep);
    game.miners.offerHelpBelow(MINER_OFFERS_HELP_BELOW, static_cast<float>(remain_time));
    game.screen.timeBar->update(dt);
}

float RushClock::takeBonusStep() {
    if (!game.miners.isFeedingBonus())
        return 0;
    game.miners.minerBonusPending = std::max(0.0f, game.miners.minerBonusPending - BONUS_PER_FRAME);
    return BONUS_PER_FRAME;
}

void RushClock::freeze() {
    // Freezes add up: two watch items in a row owe ten seconds.
    froze_time += FREEZE_SECONDS;
}

void RushClock::stayFrozen(float dt) {
    game.screen.timeBar->changeState(froze_time < THAW_SECONDS ? BAR_BING_FADE : BAR_BING_SHOW);
    // This may end slightly below zero, which isFreezeOwed treats as nothing owed.
    froze_time -= dt;
}

void RushClock::run(float dt, float minerBonusStep) {
    MinerStation& miners = game.miners;
    // Time does not advance while a miner's spending is pending, though a bonus step still counts.
    if (!miners.isMinerSpendPending)
        total_time += dt;
    total_time = std::min(total_time - minerBonusStep, GAME_SECONDS);
    // The fraction is cut off: 12.4 seconds used leave 47.6, shown as 47. The cap keeps a bonus
    // from showing more than a full game.
    remain_time = std::min(static_cast<int>(GAME_SECONDS - total_time), TIME_RUSH_SECONDS);
    show();

    const bool hurry = remain_time < HURRY_BELOW;
    setBarLook(hurry ? BAR_HURRY : BAR_NORMAL);
    if (hurry && hurryTimer.run(dt))
        playIfSoundsOn(&Sound::playSoundHurryUp);

    // The automatic miner gets its turn before the test for the end.
    miners.useAutoMiner();
    if (remain_time <= 0 && !miners.isHelpComing())
        game.showAskForHelpPage();
}

// The flash of a refill is left to end by itself.
void RushClock::setBarLook(BAR_STATE look) const {
    if (game.screen.timeBar->getState() != BAR_REFILL_FLASH)
        game.screen.timeBar->changeState(look);
}

void RushClock::show() const {
    game.screen.timeBar->setiCurTime(remain_time);
    game.screen.timeBar->setProportion(
        std::clamp((GAME_SECONDS - total_time) / GAME_SECONDS, 0.0f, 1.0f));
}

void RushClock::useMiner() {
    // The bonus never exceeds what has been used: with 30 seconds left it is 15, with 50 left it
    // is 10.
    const auto bonus = static_cast<float>(std::min(MINER_SECONDS, TIME_RUSH_SECONDS - remain_time));
    game.miners.sendToBar(bonus, bonus / GAME_SECONDS);
}

void RushClock::rescue() {
    // remain_time catches up the next time run() is called.
    total_time = GAME_SECONDS - RESCUE_SECONDS;
}

// The clock is not stepped again, so the bar is told to show this at once.
void RushClock::giveUp() {
    // Only the bar changes; total_time and remain_time keep their values.
    BarSprite& timeBar = *game.screen.timeBar;
    timeBar.setProportion(0);
    timeBar.changeState(BAR_NORMAL);
    timeBar.update(0);
}

} // namespace kelvora
