/*
 * Works out how far the level has come, as a value from 0 to 1. Outside a level-up, each frame
 * takes in miner bonus, points and drain, computes the value anew from these totals and shows it;
 * a full bar then begins the level change. During the change the value stands still until
 * resetForNewLevel puts it back to half, which also tells the level change that it may end. An
 * empty bar leads to the call for help.
 */
#include "Classes/action/LevelBar.h"

#include "Classes/action/KLVPlayActionScene.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float HURRY_BELOW = 0.2f;
constexpr double MINER_REFUSES_ABOVE = 0.6;
constexpr float MINER_BONUS = 0.25f;
constexpr float MINER_CEILING = 0.75f;
constexpr double BONUS_PER_FRAME = 0.015;
constexpr int FRAMES_OF_GRACE = 20;

} // namespace

void LevelBar::gameTimeAndGameOverUpdate(float dt) {
    if (!states().getLevelUp()) {
        feedMinerBonus();
        countLevelScore();
        drain(dt);
        const float value = computeValue();
        hurryWhenLow(value, dt);
        show(value);
        // A full bar waits while jewels are still disappearing, and the value is computed afresh
        // on the next frame.
        if (isFull() && !game.board.isDisappearing)
            game.levelChange.begin();
    }
    game.miners.useAutoMiner();
    askForHelpWhenEmpty();
    // The flag may have been raised just above, so a change gets its first update in the frame
    // that begins it. The updates stop when the reset to half makes isFull() false, while the flag
    // stays up until the board has landed.
    if (isFull() && states().getLevelUp())
        game.levelChange.update(dt);
    game.screen.timeBar->update(dt);
}

// The last step takes its overshoot back, so that the bar gains exactly the bonus.
void LevelBar::feedBonusStep() {
    float& pending = game.miners.minerBonusPending;
    minerBonusAdded = static_cast<float>(minerBonusAdded + BONUS_PER_FRAME);
    pending = static_cast<float>(pending - BONUS_PER_FRAME);
    // With 0.01 pending, the step adds 0.015, leaves -0.005 pending and takes 0.005 back, a net
    // gain of 0.01.
    minerBonusAdded += std::min(0.0f, pending);
}

void LevelBar::feedMinerBonus() {
    if (game.miners.isFeedingBonus())
        feedBonusStep();
}

void LevelBar::countLevelScore() const {
    GameStates& state = states();
    const int gained = state.getScore() - state.getLastScore();
    state.setCurrentLevelScore(state.getCurrentLevelScore() + gained);
    state.setLastScore(state.getScore());
}

void LevelBar::drain(float dt) {
    // The timer is asked first, so that it keeps running while the drain is held back.
    if (!barDrainTimer.run(dt) || !isBarDrainStarted || game.miners.isMinerSpendPending)
        return;
    const int barDrainStep =
        Config::entryForLevel(config().getLevelReduseAction(), states().getLevel());
    states().setReduseScore(states().getReduseScore() + barDrainStep);
}

// At level 1 the bar rises with the score digits. After a resume they roll in from 0, and until
// they are there it reads the level's points, or it would start empty.
int LevelBar::scoredInLevel() {
    const int shown = game.screen.scoreNumber->getNumber();
    isScoreRollingIn = isScoreRollingIn && shown < states().getScore();
    if (states().getLevel() == 1 && !isScoreRollingIn)
        return shown;
    return states().getCurrentLevelScore();
}

float LevelBar::computeValue() {
    const int pointsPerHalf =
        Config::entryForLevel(config().getLevelUpScoreAction(), states().getLevel());
    const int lead = scoredInLevel() - states().getReduseScore();
    // Level 1 has 300 points per half: a lead of 150 gives 0.5 + 150 / 600 = 0.75, and a lead of
    // 300 fills the bar.
    return (minerBonusAdded + HALF) + static_cast<float>(lead) / (2.0f * pointsPerHalf);
}

void LevelBar::hurryWhenLow(float value, float dt) {
    BarSprite& timeBar = *game.screen.timeBar;
    if (value < HURRY_BELOW) {
        timeBar.changeState(BAR_HURRY);
        if (hurryTimer.run(dt))
            playIfSoundsOn(&Sound::playSoundHurryUp);
    } else if (timeBar.getState() == BAR_HURRY) {
        timeBar.changeState(BAR_NORMAL);
    }
}

void LevelBar::show(float value) {
    // Once started, the drain stays on, even if the value later returns to 0.
    isBarDrainStarted = isBarDrainStarted || value != 0;
    barValue = std::clamp(value, 0.0f, 1.0f);
    game.screen.timeBar->setProportion(barValue);
}

void LevelBar::askForHelpWhenEmpty() {
    if (barValue > 0 || game.miners.isHelpComing())
        return;
    // The count starts at 0, so the first empty frame asks at once; after a rescue has set it to
    // 20, the twentieth empty frame does.
    if (--askForHelpDelay < 1)
        game.showAskForHelpPage();
}

void LevelBar::useMiner() {
    if (barValue > MINER_REFUSES_ABOVE) {
        game.miners.shakeHead();
        game.miners.say(MinerSprite::TIPS_DONT_NEED_HELP);
        return;
    }
    // At 0.4 the full 0.25 is granted, while at 0.55 only 0.2 is, which brings the bar to the
    // ceiling of 0.75.
    const float bonus = std::min(MINER_BONUS, MINER_CEILING - barValue);
    game.miners.sendToBar(bonus, bonus);
}

// The bar stays empty until the rescuing miner's bonus is in, and time does not run out meanwhile.
void LevelBar::rescue() {
    if (game.miners.minerBonusPending > 0)
        feedBonusStep();
    askForHelpDelay = FRAMES_OF_GRACE;
}

void LevelBar::giveUp() {
    // A mark that show() can't produce, as it clamps to 0 and above.
    barValue = -1;
    if (game.screen.timeBar->getState() == BAR_HURRY)
        game.screen.timeBar->changeState(BAR_NORMAL);
}

void LevelBar::resetForNewLevel() {
    barValue = HALF;
    minerBonusAdded = 0;
    game.miners.minerBonusPending = 0;
    states().setReduseScore(0);
    states().setCurrentLevelScore(0);
    // Takes the present total as the new base, so that points awarded on entering the level don't
    // push its bar up.
    states().setLastScore(states().getScore());
}

} // namespace kelvora
