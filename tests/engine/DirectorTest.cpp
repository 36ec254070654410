/*
 * Drives the shared Director tick by tick and checks what happens in which tick and in what order.
 * Scene changes are asked for at once but take place in the next tick, so the tests look at the
 * state on both sides of it. Probe nodes record the steps they are given and report their own
 * destruction.
 */
#include "engine/app/EngineThread.h"
#include "engine/app/Notifications.h"
#include "tests/engine/StageTest.h"

#include <thread>

namespace kelvora {
namespace {

using testing::Each;
using testing::ElementsAre;
using DirectorTest = StageTest;

TEST_F(DirectorTest, SchedulesRunInWholeTicks) {
    auto* everyTick = add<Probe>();
    auto* everySecond = add<Probe>();
    everyTick->scheduleUpdate(1.0f / 60);
    everySecond->scheduleUpdate(1);
    tick(3599);
    // Asking for the same interval again one tick before it is due must not restart the count, or
    // only 59 steps would have come.
    everySecond->scheduleUpdate(1);
    tick();
    EXPECT_EQ(everyTick->steps.size(), 3600u);
    EXPECT_THAT(everyTick->steps, Each(1.0f / 60));
    EXPECT_EQ(everySecond->steps, std::vector(60, 1.0f));
}

TEST_F(DirectorTest, ATickRunsActionsThenSchedulesThenReleasesTheFramesObjects) {
    std::vector<std::string> order;
    auto* node = add<Probe>();
    node->onUpdate = [&] {
        // Nothing keeps this node, so it dies when the tick lets go of the frame's objects, after
        // the update has returned.
        make<Probe>()->onDestroy = [&] { order.emplace_back("release"); };
        order.emplace_back("schedule");
    };
    node->scheduleUpdate();
    node->runAction(actions::call([&] { order.emplace_back("action"); }));
    tick();
    EXPECT_THAT(order, ElementsAre("action", "schedule", "release"));
}

TEST_F(DirectorTest, WorkWaitsOffStageAndOnlyACleanUpDropsIt) {
    const Ref<Node> parent = add();
    auto* child = make<Probe>();
    parent->addChild(child);
    child->scheduleUpdate();
    child->runAction(actions::moveTo(1, {60, 0}));
    tick(10);

    parent->removeFromParent(CleanUp::no);
    tick(100);
    stage->addChild(parent);
    tick(10);
    EXPECT_EQ(child->steps.size(), 20u);
    // 10 ticks before the gap and 10 after it make 20 of the move's 60; the 100 ticks off stage
    // count for nothing.
    EXPECT_FLOAT_EQ(child->getPosition().x, 20);

    parent->removeFromParent(CleanUp::yes);
    stage->addChild(parent);
    tick(10);
    EXPECT_EQ(child->steps.size(), 20u);
    EXPECT_FLOAT_EQ(child->getPosition().x, 20);
}

TEST_F(DirectorTest, AnUpdateMayRemoveItsOwnNodeAndOthers) {
    auto* first = add<Probe>();
    const Ref<Probe> second = add<Probe>();
    bool destroyed = false;
    first->onDestroy = [&] { destroyed = true; };
    first->onUpdate = [&] {
        stage->removeAllChildren();
        EXPECT_FALSE(destroyed);
    };
    // Ends the frame's own hold on the new nodes, which would otherwise keep first alive during
    // its update and make the check there prove nothing.
    tick();
    first->scheduleUpdate();
    second->scheduleUpdate();
    tick();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(second->steps.empty());
}

TEST_F(DirectorTest, ScenesChangeAtTheNextTickAndAPushedOverSceneWaits) {
    Director& director = Director::shared();
    auto* waiting = add<Probe>();
    waiting->scheduleUpdate();
    Node* pushed = make<Sprite>();
    director.pushScene(pushed);
    EXPECT_EQ(director.getRunningScene(), stage);
    tick(5);
    EXPECT_EQ(director.getRunningScene(), pushed);
    director.popScene();
    tick(2);
    // Both ticks after the pop count, since the scene changes before schedules run; the 5 ticks
    // beneath pushed do not.
    EXPECT_EQ(waiting->steps.size(), 2u);

    director.popScene();
    EXPECT_FALSE(director.hasEnded());
    tick();
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(DirectorTest, APopAndAReplaceInOneTickRemoveBothScenes) {
    Director& director = Director::shared();
    int destroyed = 0;
    const auto counted = [&] {
        auto* scene = make<Probe>();
        scene->onDestroy = [&] { ++destroyed; };
        return scene;
    };
    show(counted());
    director.pushScene(counted());
    tick();
    director.popScene();
    // Replaces the lower counted scene while the pop of the upper one still waits; together they
    // must not end the director.
    show(stage);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(director.getRunningScene(), stage);
    EXPECT_FALSE(director.hasEnded());
}

TEST_F(DirectorTest, WhilePausedOnlyPostedWorkIsDone) {
    auto* node = add<Probe>();
    node->scheduleUpdate();
    Director::shared().pause();
    std::thread::id ranOn;
    // The join makes sure that the work is posted before the tick. A default id equals no running
    // thread's, so the check below also fails if the work never ran.
    std::thread([&] { postToEngineThread([&] { ranOn = std::this_thread::get_id(); }); }).join();
    tick();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(node->steps.empty());
}

TEST_F(DirectorTest, ChildrenAreOrderedByZAndThenByArrival) {
    Node* high = make<Node>();
    stage->addChild(high, 5);
    Node* first = add();
    Node* second = add();
    EXPECT_THAT(stage->getChildren(), ElementsAre(first, second, high));
    first->setZOrder(5);
    EXPECT_THAT(stage->getChildren(), ElementsAre(second, high, first));
}

TEST_F(DirectorTest, ALayerStandsOnItsCornerAndASpriteKeepsAnAnchorSetEarly) {
    useSamplePackage();
    auto* layer = add<Layer>();
    layer->setPosition({10, 20});
    layer->setScale(2);
    auto* sprite = make<Sprite>();
    sprite->setAnchorPoint({0, 0.5f});
    sprite->showFrame("red");
    sprite->setPosition({100, 100});
    layer->addChild(sprite);
    EXPECT_EQ(sprite->getBoundingBox(), (Rect{100, 90, 20, 20}));
    // The sprite's corner is at (100, 90) in the layer, which scales about its own corner: 10 + 2
    // * 100 and 20 + 2 * 90.
    EXPECT_EQ(sprite->toWorld({0, 0}), (Point{210, 200}));
    EXPECT_EQ(sprite->toLocal({250, 240}), (Point{20, 20}));
}

TEST(NotificationTest, ReachesItsOwnObserversUntilTheyStop) {
    int heard = 0;
    NotificationObserver once;
    NotificationObserver other;
    once.observe("ring", [&] {
        // Stops from within its own call, yet the handler must stay usable until it returns.
        once.stop();
        ++heard;
    });
    other.observe("knock", [&] { heard += 100; });
    postNotification("ring");
    postNotification("ring");
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace kelvora
