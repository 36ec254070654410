/*
 * Steps a miner through his journeys by polling: update() handles the bubble, then the sign, then
 * the present state, which checks whether its animation has ended or he stands on `target`.
 * Dragging leads to digging, backing along the bar, walking off the right edge and walking home.
 * Pushing a cart is a walk, the push itself and a walk home. The pending flags carry a journey
 * across state changes, since enter() leaves them alone.
 */
#include "Classes/pieces/MinerSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/NumberImageSprite.h"

namespace kelvora {
namespace {

// Walks take the same time whatever their length.
constexpr float WALK_SECONDS = 2;
constexpr float WALK_OFF_SECONDS = 1.5f;
constexpr float PUSH_SECONDS = 1;
constexpr float BACKWARD_POINTS_PER_SECOND = 360;

constexpr Point BUBBLE_CORNER{110, 80};
constexpr int BUBBLE_FADE_STEP = 5;

Action* animation(std::string_view key, int frames, float secondsPerFrame) {
    return actions::animate(numberedFrames(key, 1, frames), secondsPerFrame);
}

Action* thereAndBack(Action* action) {
    return actions::sequence({action, action->reversed()});
}

std::string_view bubbleFrame(int type) {
    if (type == MinerSprite::TIPS_DONT_NEED_HELP)
        return "play_tips_dontneedhelp.png";
    if (type == MinerSprite::TIPS_BUY_MINERS)
        return "play_tips_buyminers.png";
    return "play_tips_needhelp.png";
}

} // namespace

MinerSprite* MinerSprite::createWithFrameName(std::string_view frameName) {
    // The sheet is loaded before showFrame looks up a frame by name.
    loadSheet("play_animation_plist", "play_animation_texture");
    auto* miner = make<MinerSprite>();
    if (!miner->showFrame(frameName))
        return nullptr;
    miner->initAllAnimate();
    return miner;
}

void MinerSprite::initAllAnimate() {
    using actions::repeatForever;
    standbyAction = repeatForever(animation("play_animate_standby", 100, 0.1f));
    headAction = thereAndBack(animation("play_animate_head", 16, 0.04f));
    walkAction = repeatForever(animation("play_animate_walk", 8, 0.04f));
    digAction = animation("play_animate_dig", 10, 0.05f);
    backwardAction = repeatForever(animation("play_animate_backward", 8, 0.1f));
    pushAction = repeatForever(animation("play_animate_push", 8, 0.04f));
    flashAction = animation("play_animate_flash", 11, 0.04f);
    addSign();
    addBubble();
}

void MinerSprite::addSign() {
    sign = spriteFor("play_miner_x");
    sign->setPosition({getContentSize().width * 0.75f, getContentSize().height / 5});
    addChild(sign);

    number = NumberImageSprite::create(resourceName("play_miner_number"), 0, false);
    // Without its number the sign stays blank; the later users of `number` check for null.
    if (!number)
        return;
    number->setPosition({sign->getContentSize().width * 1.5f, sign->getContentSize().height / 2});
    sign->addChild(number);
}

void MinerSprite::addBubble() {
    bubble = Sprite::fromFrame(bubbleFrame(TIPS_NEED_HELP));
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(BUBBLE_CORNER);
    hideBubble();
    addChild(bubble);
}

void MinerSprite::onEnter() {
    Sprite::onEnter();
    // The owner must place him before he enters the stage, for standBy() undoes a later
    // setPosition.
    home = target = getPosition();
}

Rect MinerSprite::getRect() const {
    return Rect::around(getPosition() + Point{0, halfTallOffset()}, getContentSize());
}

bool MinerSprite::isCollision(Point point) const {
    return isAtHome() && getRect().contains(point);
}

void MinerSprite::update(float dt) {
    stepBubble();
    stepSign(dt);
    stepState(dt);
}

// Bubble and sign

void MinerSprite::showMinerTips(int type, int steps) {
    if (!isAtHome())
        return;
    bubble->showFrame(bubbleFrame(type));
    bubble->setOpacity(255);
    bubble->setVisible(true);
    tipsCountdown = steps;
}

void MinerSprite::stepBubble() {
    // A fade from 255 in steps of 5 reaches exactly 0 after 51 steps, and the next step hides the
    // bubble. Leaving home hides it without a fade.
    if (!isAtHome() || bubble->getOpacity() == 0)
        hideBubble();
    else if (tipsCountdown > 0)
        --tipsCountdown;
    else
        bubble->setOpacity(bubble->getOpacity() - BUBBLE_FADE_STEP);
}

void MinerSprite::hideBubble() {
    tipsCountdown = 0;
    bubble->setOpacity(0);
    bubble->setVisible(false);
}

void MinerSprite::stepSign(float dt) {
    sign->setVisible(isAtHome());
    if (!isAtHome() || !number)
        return;
    // getNumber() is the count last drawn, and the update below draws the new one, so a change
    // pulses once.
    if (minerCount != number->getNumber()) {
        flashMinerNumber();
        number->setUpdateNumber(minerCount);
    }
    number->update(dt);
}

void MinerSprite::showMinerCount() {
    if (number)
        number->changeNumber(minerCount);
}

void MinerSprite::flashMinerNumber() {
    // A pulse that began in the middle of another would leave the sign enlarged for good.
    sign->stopAllActions();
    sign->setScale(1);
    sign->runAction(thereAndBack(actions::easeBackOut(actions::scaleBy(0.5f, 1.5f))));
}

// Journeys

void MinerSprite::changeState(MINER_STATE next) {
    const bool wasAway = !isAtHome();
    enter(next);
    // Called back in mid-journey he goes home, not to wherever he was heading.
    if (wasAway && isAtHome()) {
        abandonJourney();
        target = home;
        setPosition(home);
    }
}

void MinerSprite::enter(MINER_STATE next) {
    // Entering the present state again changes nothing: its animation runs on and `started` stays
    // as it is.
    if (next == state)
        return;
    stopAllActions();
    started = false;
    // Left set, it would make the next backward journey skip the reversed dig.
    undigAction = nullptr;
    state = next;
}

void MinerSprite::abandonJourney() {
    pushPending = walkHomePending = dragPending = false;
    setFlippedX(false);
}

// The gait and the move run side by side. hasArrived() compares exactly, so `target` has to be the
// very point that the move ends on.
void MinerSprite::travel(Action* gait, float seconds, Point goal) {
    stopAllActions();
    target = goal;
    runAction(gait);
    runAction(actions::moveTo(seconds, goal));
}

void MinerSprite::dragToPosion(Point drop, Point back) {
    if (dragPending)
        return;
    // A walkHomePending left over would make walkUpToOrigin() return early, and he would never
    // leave the bar.
    abandonJourney();
    enter(MINER_DRAG);
    backwardEnd = back;
    dragAction =
        runAction(actions::sequence({flashAction, actions::place(drop), flashAction->reversed()}));
    dragPending = true;
}

void MinerSprite::pushCartToPosion(Point cart, Point end) {
    if (pushPending)
        return;
    abandonJourney();
    pushEnd = end;
    pushPending = true;
    // Clearing this lets walkToPosion() replace a walk already under way, which it would otherwise
    // refuse.
    started = false;
    walkToPosion(cart);
}

void MinerSprite::walkToPosion(Point point) {
    if (state == MINER_WALK && started)
        return;
    target = point;
    // Already there, he skips the walk: endWalk() starts the push or has him stand by.
    if (hasArrived())
        return endWalk();
    enter(MINER_WALK);
    setFlippedX(point.x < getPosition().x);
    travel(walkAction, WALK_SECONDS, point);
    started = true;
}

void MinerSprite::walkUpToOrigin() {
    if (walkHomePending)
        return;
    enter(MINER_WALK);
    // Half his width beyond the edge: in a window 640 wide, a miner 100 wide heads for x 690.
    const float offScreen = winSize().width + getContentSize().width / 2;
    travel(walkAction, WALK_OFF_SECONDS, {offScreen, getPosition().y});
    walkHomePending = true;
}

void MinerSprite::backwardToPosion(Point point) {
    // 720 points to the right take 2 seconds; a point to his left takes none, as the distance is
    // clamped to 0.
    const float distance = std::max(point.x - getPosition().x, 0.0f);
    travel(backwardAction, distance / BACKWARD_POINTS_PER_SECOND, point);
}

// The step of each state

void MinerSprite::stepState(float dt) {
    switch (state) {
    case MINER_STANDBY:
        return standBy();
    case MINER_WALK:
        return walk();
    case MINER_PUSH:
        return push();
    case MINER_DIG:
        return dig(dt);
    case MINER_BACKWARD:
        return backAlongBar();
    case MINER_HEAD:
        return shakeHead();
    case MINER_DRAG:
        return drag();
    }
}

void MinerSprite::standBy() {
    setPosition(target);
    setFlippedX(false);
    if (!std::exchange(started, true))
        runAction(standbyAction);
}

void MinerSprite::walk() {
    if (!hasArrived())
        return;
    if (!walkHomePending)
        return endWalk();
    // `started` is cleared so that walkToPosion() accepts the walk home although the state is
    // MINER_WALK already.
    walkHomePending = started = false;
    // The walk off kept the height he had; this restores that of home, so he comes in level.
    setPositionY(home.y);
    walkToPosion(home);
}

void MinerSprite::endWalk() {
    if (!pushPending)
        return enter(MINER_STANDBY);
    enter(MINER_PUSH);
    travel(pushAction, PUSH_SECONDS, pushEnd);
}

void MinerSprite::push() {
    if (!hasArrived())
        return;
    // Cleared first, or the walk home would end in another push.
    pushPending = false;
    walkToPosion(home);
}

void MinerSprite::dig(float dt) {
    // The timer is not run until the dig animation has stopped.
    if (!digAction->isRunning() && digTimer.run(dt))
        enter(MINER_BACKWARD);
}

void MinerSprite::backAlongBar() {
    if (!std::exchange(started, true))
        backwardToPosion(backwardEnd);
    if (!hasArrived())
        return;
    // Null on the first step after arrival, so the reversed dig starts once; later steps wait for
    // its end.
    if (!undigAction) {
        stopAllActions();
        undigAction = runAction(digAction->reversed());
    } else if (undigAction->isDone()) {
        walkUpToOrigin();
    }
}

void MinerSprite::shakeHead() {
    if (!std::exchange(started, true))
        runAction(headAction);
    if (headAction->isDone())
        enter(MINER_STANDBY);
}

void MinerSprite::drag() {
    if (!dragPending || !dragAction->isDone())
        return;
    dragPending = false;
    // enter() stops all actions, so the dig has to start after it.
    enter(MINER_DIG);
    runAction(digAction);
}

} // namespace kelvora
