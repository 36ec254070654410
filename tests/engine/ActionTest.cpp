/*
 * Runs actions on stage nodes and checks in which tick they end and what they leave behind. A tick
 * is a sixtieth of a second, so durations turn into exact counts, and the tests read a node
 * between calls to tick. An action kept in a Ref can still be asked isDone or run again after its
 * node has finished with it.
 */
#include "tests/engine/StageTest.h"

namespace kelvora {
namespace {

using namespace actions;

class ActionTest : public StageTest {
protected:
    int ticksToFinish(Action* action) {
        const Ref<Action> held = add()->runAction(action);
        int ticks = 0;
        // The cap makes an endless action return 1000 instead of hanging the test.
        for (; !held->isDone() && ticks < 1000; ++ticks)
            tick();
        return ticks;
    }
};

TEST_F(ActionTest, EndsInTheTickThatItsDurationGives) {
    EXPECT_EQ(ticksToFinish(delay(0.15f)), 9);
    // 0.02 s is 1.2 ticks, and a part of a tick costs a whole one.
    EXPECT_EQ(ticksToFinish(delay(0.02f)), 2);
    EXPECT_EQ(ticksToFinish(hide()), 1);
    // 9 + 6 + 0 + 9 + 6: inside a sequence a call costs no tick of its own.
    EXPECT_EQ(ticksToFinish(sequence({moveTo(0.15f, {9, 9}), delay(0.1f), call([] {}),
                                      moveTo(0.15f, {}), delay(0.1f)})),
              30);
    EXPECT_EQ(ticksToFinish(repeat(sequence({delay(0.3f), delay(0.3f)}), 3)), 108);
    EXPECT_EQ(ticksToFinish(together({fadeOut(0.2f), rotateBy(0.5f, 90)})), 30);
    EXPECT_EQ(ticksToFinish(repeatForever(call([] {}))), 1000);
}

TEST_F(ActionTest, AMoveEndsExactlyOnItsGoal) {
    Node* node = add();
    for (const Point goal : {Point{0.1f, 1e5f}, Point{333.33f, -0.7f}, Point{70, 840}}) {
        node->runAction(easeBackOut(moveTo(0.37f, goal)));
        tickSeconds(0.4);
        EXPECT_EQ(node->getPosition(), goal);
    }
}

TEST_F(ActionTest, EasingBendsTheWayAndReversingUndoesIt) {
    Node* node = add();
    node->runAction(easeIn(moveTo(1, {100, 0}), 2));
    Action* pulse = easeBackOut(scaleBy(0.5f, 1.5f));
    node->runAction(sequence({pulse, pulse->reversed()}));
    tick(20);
    EXPECT_GT(node->getScale(), 1.5f);
    tick(10);
    // Halfway in time, a power of 2 gives 0.5 * 0.5, a quarter of the way.
    EXPECT_FLOAT_EQ(node->getPosition().x, 25);
    tick(30);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
}

TEST_F(ActionTest, AHeldActionRemembersThatItFinishedAndRunsAgain) {
    Node* node = add();
    const Ref<Action> step = moveBy(0.1f, {10, 0});
    EXPECT_FALSE(step->isDone());
    node->runAction(step);
    tick(20);
    node->stopAllActions();
    EXPECT_TRUE(step->isDone());

    node->runAction(step);
    EXPECT_FALSE(step->isDone());
    tick(6);
    EXPECT_EQ(node->getPosition(), (Point{20, 0}));

    node->runAction(step);
    tick(3);
    node->stopAction(step);
    tick(10);
    // Cut off after 3 of its 6 ticks, it is not done and keeps the half it moved, 20 + 5.
    EXPECT_FALSE(step->isDone());
    EXPECT_FLOAT_EQ(node->getPosition().x, 25);
}

TEST_F(ActionTest, TheLaterOfTwoMovesWinsEvenWhenItIsTheShorter) {
    Node* node = add();
    const Ref<Action> earlier = node->runAction(sequence({moveTo(1, {500, 500})}));
    // This one is over after 12 ticks; the earlier must not pull the node on towards 500
    // afterwards.
    node->runAction(moveTo(0.2f, {-40, 0}));
    tickSeconds(1);
    EXPECT_EQ(node->getPosition(), (Point{-40, 0}));
    EXPECT_TRUE(earlier->isDone());
}

TEST_F(ActionTest, AnAnimationShowsItsFramesAndCanGiveTheEarlierOneBack) {
    useSamplePackage();
    const auto frame = [](const char* name) { return SpriteFrameCache::shared().getFrame(name); };
    Sprite* sprite = addSprite("half", {});

    sprite->runAction(
        repeatForever(animate({frame("red"), frame("green")}, 0.1f, Afterwards::restoreFrame)));
    // Looks at ticks 3, 9 and 15, the middle of each 6-tick frame.
    for (const char* expected : {"red", "green", "red"}) {
        tick(3);
        EXPECT_EQ(sprite->getFrame(), frame(expected));
        tick(3);
    }
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getFrame(), frame("half"));

    sprite->runAction(animate({frame("red"), frame("green")}, 0.1f)->reversed());
    tick(20);
    EXPECT_EQ(sprite->getFrame(), frame("red"));
}

TEST_F(ActionTest, ACallbackMayEndItsNodeOrStartItsOwnActionOver) {
    Ref<Probe> doomed = add<Probe>();
    bool destroyed = false;
    bool carriedOn = false;
    doomed->onDestroy = [&] { destroyed = true; };
    // The exchange empties doomed, so the temporary Ref is the test's last hold and the node can
    // die in the middle of its own sequence.
    doomed->runAction(sequence({call([&] { std::exchange(doomed, nullptr)->removeFromParent(); }),
                                call([&] { carriedOn = true; })}));

    Node* looping = add();
    int laps = 0;
    Ref<Action> lap;
    // Restarted twice from its own last step, it takes three laps of 6 ticks: done at tick 18, not
    // at 17.
    lap = looping->runAction(sequence({delay(0.1f), call([&] {
                                           if (++laps < 3)
                                               looping->runAction(lap);
                                       })}));
    tick(17);
    EXPECT_FALSE(lap->isDone());
    tick();
    EXPECT_TRUE(lap->isDone());
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(carriedOn);
}

} // namespace
} // namespace kelvora
