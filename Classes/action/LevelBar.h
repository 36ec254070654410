#pragma once

#include "Classes/core/TimeContrl.h"

namespace kelvora {

class KLVPlayActionScene;

/// Action's measure of time. A level starts on a half bar; points push it up, a steady drain pulls
/// it down, and miners add to it. Full, it completes the level, and empty it asks for help.
class LevelBar {
public:
    static constexpr float HALF = 0.5f;

    explicit LevelBar(KLVPlayActionScene& game) : game(game) {}

    void gameTimeAndGameOverUpdate(float dt);
    /// The player has asked for a miner and owns one.
    void useMiner();
    /// The player has answered Yes, and a miner is to come.
    void rescue();
    void giveUp();
    void resetForNewLevel();

    bool isFull() const { return barValue >= 1; }

    float barValue = 0;
    /// What miners have added in this level.
    float minerBonusAdded = 0;
    /// After a resume, until the score digits, which the bar follows in level 1, have rolled in
    /// from 0.
    bool isScoreRollingIn = false;

private:
    void feedBonusStep();
    void feedMinerBonus();
    void countLevelScore() const;
    void drain(float dt);
    int scoredInLevel();
    float computeValue();
    void hurryWhenLow(float value, float dt);
    void show(float value);
    void askForHelpWhenEmpty();

    KLVPlayActionScene& game;
    bool isBarDrainStarted = false;
    /// In frames.
    int askForHelpDelay = 0;
    TimeContrl barDrainTimer{0.5f};
    TimeContrl hurryTimer{1.0f};
};

} // namespace kelvora
