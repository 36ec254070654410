#pragma once

#include "Classes/pieces/CartSprite.h"
#include "Classes/pieces/MinerSprite.h"

namespace kelvora {

class PlayScene;

/// The miner, who buys time, and the cart that he brings when the stock is empty. When he may be
/// used, and what his bonus is worth, is for each mode's minerItemPressed to say.
class MinerStation {
public:
    explicit MinerStation(PlayScene& game) : game(game) {}

    /// Puts the two on the screen.
    void build();
    void update(float dt);
    /// Answers whether the point, in the window, was on one of them.
    bool touchBegan(Point point);

    /// Sends him to lengthen the bar by a share of its width. The bonus is in the mode's own unit.
    void sendToBar(float bonus, float barShare);
    /// With an empty stock: he fetches the cart, or points to it.
    void offerCart();
    void shakeHead() const { minerSprite->changeState(MINER_HEAD); }
    void say(int tips) const;
    /// He offers his help once each time that what is left falls below the limit.
    void offerHelpBelow(float limit, float left);
    void showStock() const;

    /// Whether the mode is to take a step of minerBonusPending in this frame. Once that is used
    /// up, the miner is taken from the stock.
    bool isFeedingBonus();
    /// After a rescue: uses a miner as soon as he is free.
    void useAutoMiner();
    /// A miner has been called, by a rescue or a tap, and his bonus is not in yet. Meanwhile time
    /// does not run out.
    bool isHelpComing() const { return isAutoMiner || isMinerSpendPending; }

    MinerSprite* minerSprite = nullptr;
    CartSprite* cartSprite = nullptr;

    float minerBonusPending = 0;
    bool isMinerBonusRunning = false;
    /// From the tap until the bonus is in. Meanwhile time stands still.
    bool isMinerSpendPending = false;
    bool isAutoMiner = false;

private:
    bool isStandingBy() const { return minerSprite->getState() == MINER_STANDBY; }
    void cartMove();
    void finishCartMove();
    void tidyUp();
    void callCartWhenOutOfMiners();
    void cartItemPressed(Object* sender);

    PlayScene& game;
    Point parkingPlace;
    bool isCartOut = false;
    int cartWaitFrames = 0;
    Ref<Action> cartMoveAction;
    bool isMinerTipShown = true;
};

} // namespace kelvora
