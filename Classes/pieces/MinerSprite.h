#pragma once

#include "Classes/core/TimeContrl.h"
#include "engine/scene/Sprite.h"

namespace kelvora {

class NumberImageSprite;

enum MINER_STATE : int {
    MINER_STANDBY,
    MINER_WALK,
    MINER_PUSH,
    MINER_DIG,
    MINER_BACKWARD, ///< along the time bar, while the owner feeds the bonus in
    MINER_HEAD,     ///< shakes his head
    MINER_DRAG,     ///< flashes out, and in again at the time bar
};

/// The miner beside the board. His home is where he stands on entering the stage, and every
/// journey ends there. The owner calls update() once a frame.
class MinerSprite : public Sprite {
public:
    /// What he can say, for showMinerTips.
    static constexpr int TIPS_NEED_HELP = 0;
    static constexpr int TIPS_DONT_NEED_HELP = 1;
    static constexpr int TIPS_BUY_MINERS = 2;

    /// Null when the frame is missing.
    static MinerSprite* createWithFrameName(std::string_view frameName);

    MINER_STATE getState() const { return state; }
    /// MINER_STANDBY or MINER_HEAD cuts a journey short, and puts him at home.
    void changeState(MINER_STATE next);
    /// Standing by or shaking his head: only then does he show his sign, speak and take taps.
    bool isAtHome() const { return state == MINER_STANDBY || state == MINER_HEAD; }

    /// The stock on his sign.
    int getMinerCount() const { return minerCount; }
    void setMinerCount(int count) { minerCount = count; }
    /// Draws the stock on the sign at once and without the pulse that marks a change: for the
    /// count that he starts with.
    void showMinerCount();
    void flashMinerNumber();
    /// Shows the speech bubble for so many steps, after which it fades.
    void showMinerTips(int type, int steps);

    /// The use of a miner: he digs at `drop`, backs to `back` and leaves by the right edge.
    void dragToPosion(Point drop, Point back);
    /// He walks to the cart and pushes it as far as `end`; the owner moves the cart.
    void pushCartToPosion(Point cart, Point end);
    void walkToPosion(Point point);
    /// Off the right edge, and home from there.
    void walkUpToOrigin();
    void backwardToPosion(Point point);

    /// Where he can be tapped, in the window.
    Rect getRect() const;
    bool isCollision(Point point) const;

    void update(float dt) override;
    void onEnter() override;

private:
    void initAllAnimate();
    void addSign();
    void addBubble();

    void stepBubble();
    void stepSign(float dt);
    void stepState(float dt);
    void standBy();
    void walk();
    void endWalk();
    void push();
    void dig(float dt);
    void backAlongBar();
    void shakeHead();
    void drag();

    void enter(MINER_STATE next);
    void abandonJourney();
    void travel(Action* gait, float seconds, Point goal);
    void hideBubble();
    bool hasArrived() const { return getPosition() == target; }

    MINER_STATE state = MINER_STANDBY;
    bool started = false; // the present state's animation
    bool pushPending = false;
    bool walkHomePending = false;
    bool dragPending = false;
    int minerCount = 0;
    int tipsCountdown = 0;
    TimeContrl digTimer{0.05f};

    Point target;
    Point home;
    Point pushEnd;
    Point backwardEnd;

    Sprite* sign = nullptr;
    NumberImageSprite* number = nullptr;
    Sprite* bubble = nullptr;

    Ref<Action> standbyAction;
    Ref<Action> headAction;
    Ref<Action> walkAction;
    Ref<Action> digAction;
    Ref<Action> backwardAction;
    Ref<Action> pushAction;
    Ref<Action> flashAction;
    Ref<Action> dragAction;
    Ref<Action> undigAction; // null until he has reached the backward end point
};

} // namespace kelvora
