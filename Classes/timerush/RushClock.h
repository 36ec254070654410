#pragma once

#include "Classes/core/TimeContrl.h"
#include "Classes/pieces/BarSprite.h"
#include "Classes/play/SavedGame.h"

namespace kelvora {

class PlayScene;

/// Time Rush's sixty seconds. Watch items freeze them, and miners wind them back.
class RushClock {
public:
    explicit RushClock(PlayScene& game) : game(game) {}

    void timeSpriteUpdate(float dt);
    /// For a watch item.
    void freeze();
    bool isFreezeOwed() const { return froze_time > 0; }
    /// The player has asked for a miner and owns one.
    void useMiner();
    /// Winds back just enough to last until the miner is there.
    void rescue();
    void giveUp();
    /// Gives the bar the time that is left.
    void show() const;

    /// Whole seconds left.
    int remain_time = TIME_RUSH_SECONDS;
    /// Seconds used up.
    float total_time = 0;
    /// Seconds of freeze still owed.
    float froze_time = 0;

private:
    float takeBonusStep();
    void stayFrozen(float dt);
    void run(float dt, float minerBonusStep);
    void setBarLook(BAR_STATE look) const;

    PlayScene& game;
    TimeContrl hurryTimer{1.0f};
};

} // namespace kelvora
