/*
 * Plays the miner's journeys tick by tick and compares them, leg by leg, with the expected states,
 * durations and end points. The fixture acts as the miner's owner and passes the time on to him
 * through a schedule. A drag or a cart to push starts a journey, and journeyHome() follows it
 * until he stands by again. Further tests look at his bubble, his sign, taps, and the cart's own
 * changes.
 */
#include "Classes/pieces/CartSprite.h"
#include "Classes/pieces/MinerSprite.h"
#include "Classes/pieces/NumberImageSprite.h"
#include "tests/pieces/PiecesTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;

constexpr Point HOME{100, 80};
constexpr Point DROP{200, 160};
constexpr Point BACK{380, 160};
// Lies beyond the screen's width of 640, so he fetches the cart from out of sight.
constexpr Point CART{700, 80};
constexpr Point PUSH_END{400, 80};

/// A stretch of a journey: the state, how many ticks it lasted and where he stood at its end.
struct Leg {
    MINER_STATE state;
    int ticks;
    Point end;

    bool operator==(const Leg&) const = default;
};

void PrintTo(const Leg& leg, std::ostream* out) {
    *out << "state " << leg.state << " for " << leg.ticks << " to "
         << testing::PrintToString(leg.end);
}

class Miner : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        miner = put(newMiner(), HOME);
        // The schedule's callback uses the miner, so it may start only once he exists.
        owner.start();
        tick();
    }

    static MinerSprite* newMiner() {
        return MinerSprite::createWithFrameName(numberedFrameName("play_animate_standby", 1));
    }

    void waitFor(MINER_STATE state) {
        ticksUntil([&] { return miner->getState() == state; });
    }

    std::vector<Leg> journeyHome() {
        std::vector<Leg> legs;
        // A leg that does not end makes ticksUntil() give up with a failure. Without the second
        // condition this loop would then go on for ever.
        while (miner->getState() != MINER_STANDBY && !HasFailure()) {
            const MINER_STATE state = miner->getState();
            const int ticks = ticksUntil([&] { return miner->getState() != state; });
            legs.push_back({state, ticks, miner->getPosition()});
        }
        return legs;
    }

    void expectWholeUse() {
        // Works from standby and also from the walk home, as the drag takes 53 ticks to DROP in
        // both cases. The last leg is 90 ticks out by the right edge and 120 back home.
        miner->dragToPosion(DROP, BACK);
        miner->dragToPosion({0, 0}, {0, 0}); // ignored
        EXPECT_THAT(journeyHome(),
                    ElementsAre(Leg{MINER_DRAG, 53, DROP}, Leg{MINER_DIG, 30 + 2, DROP},
                                Leg{MINER_BACKWARD, 1 + 30 + 30, BACK},
                                Leg{MINER_WALK, 90 + 120, HOME}));
    }

    // The sign has to stay the miner's first child and the bubble his last, or these two return
    // something else.
    Node* sign() const { return miner->getChildren().front(); }
    Node* bubble() const { return miner->getChildren().back(); }

    MinerSprite* miner = nullptr;
    Schedule owner{[this](float dt) { miner->update(dt); }};
};

TEST_F(Miner, UseRunsDragDigBackwardAndHome) {
    expectWholeUse();
    expectWholeUse();
}

TEST_F(Miner, LeavesByTheRightEdgeAndComesBackAtHomeHeightFacingLeft) {
    miner->dragToPosion(DROP, DROP);
    waitFor(MINER_WALK);
    EXPECT_FALSE(miner->isFlippedX());
    tick(90);
    EXPECT_EQ(miner->getPosition(), (Point{640 + miner->getContentSize().width / 2, HOME.y}));
    EXPECT_TRUE(miner->isFlippedX());
    waitFor(MINER_STANDBY);
    tick();
    EXPECT_FALSE(miner->isFlippedX());
}

TEST_F(Miner, FetchesTheCartAndWalksHome) {
    miner->pushCartToPosion(CART, PUSH_END);
    miner->pushCartToPosion({0, 0}, {0, 0}); // ignored
    // A walk takes 120 ticks whatever its length: 600 points to the cart here, and 300 home from
    // PUSH_END.
    EXPECT_THAT(journeyHome(),
                ElementsAre(Leg{MINER_WALK, 120, CART}, Leg{MINER_PUSH, 60, PUSH_END},
                            Leg{MINER_WALK, 120, HOME}));
}

TEST_F(Miner, ShakesHisHeadWhereHeStands) {
    miner->changeState(MINER_HEAD);
    EXPECT_THAT(journeyHome(), ElementsAre(Leg{MINER_HEAD, 1 + 77, HOME}));
}

TEST_F(Miner, CalledBackFromAnyJourneyIsAtHomeAndFitForTheNext) {
    for (const MINER_STATE state :
         {MINER_DRAG, MINER_DIG, MINER_BACKWARD, MINER_WALK, MINER_PUSH}) {
        SCOPED_TRACE(state);
        // Pushing needs a journey of its own, while the other four states lie on the way of a
        // drag.
        if (state == MINER_PUSH)
            miner->pushCartToPosion(CART, PUSH_END);
        else
            miner->dragToPosion(DROP, BACK);
        waitFor(state);
        // Stops him in the middle of a leg. Anything of it that kept running would upset the whole
        // use that follows.
        tick(5);
        miner->changeState(MINER_STANDBY);
        tick();
        EXPECT_EQ(miner->getPosition(), HOME);
        expectWholeUse();
    }
}

TEST_F(Miner, UsedAgainOnHisWayOutStartsAfresh) {
    miner->dragToPosion(DROP, BACK);
    waitFor(MINER_WALK);
    expectWholeUse();
}

TEST_F(Miner, SpeaksOnlyAtHomeAndForAWhile) {
    miner->showMinerTips(MinerSprite::TIPS_BUY_MINERS, 80);
    tick(80);
    EXPECT_EQ(bubble()->getOpacity(), 255);
    // Going from 255 to 0 in 51 ticks is a fade of 5 a tick on average.
    EXPECT_EQ(ticksUntil([&] { return bubble()->getOpacity() == 0; }), 51);

    miner->showMinerTips(MinerSprite::TIPS_DONT_NEED_HELP, 80);
    miner->walkToPosion(CART);
    tick();
    // He is walking now, so this tip must stay hidden.
    miner->showMinerTips(MinerSprite::TIPS_NEED_HELP, 80);
    EXPECT_FALSE(bubble()->isVisible());
}

TEST_F(Miner, SignCatchesUpAtHomeAndAlwaysReturnsToItsSize) {
    const NumberImageSprite* number = findAll<NumberImageSprite>(miner).at(0);
    miner->dragToPosion(DROP, BACK);
    // The count changes while he is away, and the sign keeps its 0 until he has been home for a
    // moment.
    miner->setMinerCount(12);
    tick();
    EXPECT_FALSE(number->isShowing());
    waitFor(MINER_STANDBY);
    EXPECT_EQ(number->getNumber(), 0);

    tick(1 + 30);
    EXPECT_EQ(number->getNumber(), 12);
    EXPECT_NEAR(sign()->getScale(), 1.5, 0.01);
    // The sign is enlarged at this moment, and a second change must not leave it that way.
    miner->setMinerCount(13);
    tickSeconds(2);
    EXPECT_NEAR(sign()->getScale(), 1, 0.01);
}

TEST_F(Miner, AndCartTakeTapsOnlyWhileTheyStand) {
    CartSprite* cart = put(CartSprite::create(), PUSH_END);
    EXPECT_TRUE(miner->isCollision(HOME));
    EXPECT_FALSE(miner->isCollision(PUSH_END));
    EXPECT_TRUE(cart->isCollision(PUSH_END));
    miner->walkToPosion(CART);
    cart->changeState(CART_MOVING);
    EXPECT_FALSE(miner->isCollision(HOME));
    EXPECT_FALSE(cart->isCollision(PUSH_END));

    ANDROID_POS_OFFSET_Y = 101;
    // The touch area moves by half the offset in whole points: 101 / 2 = 50.
    EXPECT_EQ(miner->getRect().centre(), HOME + (Point{0, 50}));
    EXPECT_EQ(cart->getRect().centre(), PUSH_END + (Point{0, 50}));
    // The offset is global and would shift later tests. The checks above do not end the test when
    // they fail, so the reset is still reached.
    ANDROID_POS_OFFSET_Y = 0;
}

using Cart = PiecesTest;

TEST_F(Cart, RollsThenDropsOnceAndBlinksForTwoSeconds) {
    CartSprite* cart = put(CartSprite::create(), PUSH_END);
    cart->changeState(CART_MOVING);
    tick(1 + 3);
    EXPECT_EQ(cart->getFrame(), numberedFrame("play_animate_cart", 2));

    cart->changeState(CART_ON);
    tick(15);
    EXPECT_EQ(cart->getFrame(), frameFor("play_item_cart_on"));
    // Counts the 15 ticks already spent, so the whole spell is about 120 ticks.
    EXPECT_NEAR(15 + ticksUntil([cart] { return cart->getState() == CART_NORMAL; }), 120, 1);
    tick(15);
    EXPECT_EQ(cart->getFrame(), frameFor("play_item_cart_normal"));
    // One drop of 30 points. A drop repeated while blinking would leave the cart lower.
    EXPECT_EQ(cart->getPosition(), PUSH_END - (Point{0, 30}));
}

} // namespace
} // namespace kelvora
