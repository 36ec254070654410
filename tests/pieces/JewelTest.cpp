/*
 * Puts jewels on the stage and follows them tick by tick through their states, by scale, position,
 * children, sounds and memory. Most tests take an idle jewel from resting() and send it through a
 * state with play(), which counts the ticks until it is idle again. The jewels share one particle
 * batch, which holds their explosions, while fire, mask and badge are children of the jewel
 * itself. Some results also pass through the shared states(), which the tests reset where they
 * depend on it.
 */
#include "Classes/pieces/FeverStars.h"
#include "Classes/pieces/FireSprite.h"
#include "Classes/pieces/JewelsSprite.h"
#include "Classes/pieces/MaskSprite.h"
#include "Classes/pieces/PropertySprite.h"
#include "tests/pieces/Allocations.h"
#include "tests/pieces/PiecesTest.h"

namespace kelvora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Pointwise;
using testing::SizeIs;

class Jewel : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        // Comes before the first jewel, since each is created with this batch.
        particles = put(make<ParticleBatch>());
    }

    JewelsSprite* resting(jewels_type type = jewels_red, int row = 2, int col = 3) {
        JewelsSprite* jewel = put(JewelsSprite::create(type, particles));
        jewel->setCell(row, col);
        jewel->changeState(JewelsStateIdle);
        // Lets the idle state take effect, so that a test starts from a settled jewel.
        tick();
        return jewel;
    }

    /// Enters a state, and answers how many ticks it lasts.
    int play(JewelsSprite* jewel, JewelsState state) {
        // Fits only states that return to idle by themselves.
        jewel->changeState(state);
        return ticksUntil([jewel] { return jewel->getState() == JewelsStateIdle; });
    }

    /// Enters a state, and answers the scale after each of its ticks.
    std::vector<float> scalesOf(JewelsSprite* jewel, JewelsState state) {
        std::vector<float> scales;
        // The scale of the tick that ends the state is recorded too. The limit of 100 ends the
        // loop for a state that does not finish.
        for (jewel->changeState(state); jewel->getState() == state && scales.size() < 100;) {
            tick();
            scales.push_back(jewel->getScale());
        }
        return scales;
    }

    ParticleBatch* particles = nullptr;
};

TEST_F(Jewel, KeepsTypeCellFireAndItemThroughItsText) {
    JewelsSprite* jewel = resting(jewels_green, 0, 7);
    // The fraction is dropped, so the text starts with row 2. Its parts are row, column, type,
    // fire and item.
    jewel->setRow(2.6f);
    jewel->setHasTurnToFireJew(true);
    jewel->setPropertyType(PROPERTY_SWITCH);
    ASSERT_EQ(jewel->toString(), "2-7-4-1-2");

    JewelsSprite* copy = JewelsSprite::create("2-7-4-1-2", particles);
    EXPECT_EQ(copy->toString(), "2-7-4-1-2");
    EXPECT_EQ(copy->getState(), JewelsStateAppear);
    EXPECT_THAT(findAll<FireSprite>(copy), SizeIs(1));

    // Refused are a text with too few parts, the empty type, and a type beyond the last.
    EXPECT_EQ(JewelsSprite::create("2-7-4", particles), nullptr);
    EXPECT_EQ(JewelsSprite::create(jewels_empty, particles), nullptr);
    EXPECT_EQ(JewelsSprite::create(jewels_type{10}, particles), nullptr);
}

TEST_F(Jewel, OfEveryTypeBurnsFlashesAndExplodesWithPicturesOfThePackage) {
    for (int type = jewels_yellow; type <= jewels_rearrangement; ++type) {
        JewelsSprite* jewel = resting(jewels_type{type});
        jewel->setHasTurnToFireJew(true);
        const Sprite* fire = findAll<FireSprite>(jewel).at(0);
        const SpriteFrame* firstFlame = fire->getFrame();
        play(jewel, JewelsStateMask);
        EXPECT_NE(fire->getFrame(), firstFlame) << type;
        // The batch still holds the explosions of the earlier types; the last is that of the
        // newest jewel.
        EXPECT_NE(findAll<ParticleSystem>(particles).back()->getFrame(), nullptr) << type;
    }
}

TEST_F(Jewel, GrowsInNineTicks) {
    JewelsSprite* jewel = put(JewelsSprite::create(jewels_red, particles));
    jewel->setCell(1, 2);
    jewel->setScale(0);
    // The 0 set above lasts for two ticks, half size for three, and full size comes with the
    // sixth.
    EXPECT_THAT(scalesOf(jewel, JewelsStateAppear), ElementsAre(0, 0, .5, .5, .5, 1, 1, 1, 1));
    EXPECT_EQ(jewel->getPosition(), (Point{200, 255}));
}

TEST_F(Jewel, ShrinksAwayInSevenTicksAndLeavesAGapWithoutFire) {
    JewelsSprite* jewel = resting();
    jewel->setHasTurnToFireJew(true);
    // Each tick takes off 0.15. The seventh would give -0.05 and stops at 0.
    EXPECT_THAT(scalesOf(jewel, JewelsStateEliminate),
                Pointwise(FloatNear(1e-4f), {.85f, .7f, .55f, .4f, .25f, .1f, 0.0f}));
    EXPECT_FALSE(jewel->getHasTurnToFireJew());
    EXPECT_THAT(jewel->getChildren(), IsEmpty());
    // A tick later the scale is whole again, and it is invisibility that keeps the gap empty.
    tick();
    EXPECT_EQ(jewel->getScale(), 1);
    EXPECT_FALSE(jewel->isVisible());

    // This type does not shrink, and is done in one tick.
    EXPECT_EQ(play(resting(jewels_rearrangement), JewelsStateEliminate), 1);
}

TEST_F(Jewel, ReportsEveryChangeOfStateExceptLeavingTheSelection) {
    JewelsSprite* jewel = resting();
    const auto reports = [jewel](JewelsState next) {
        // Cleared first, so that the answer tells of this change alone.
        states().setJewelsHasChanged(false);
        jewel->changeState(next);
        return states().getJewelsHasChanged();
    };
    EXPECT_FALSE(reports(JewelsStateIdle));
    EXPECT_TRUE(reports(JewelsStateSelected));
    // Leaves the selection, which is the silent change; the first check was silent because the
    // jewel was idle already.
    EXPECT_FALSE(reports(JewelsStateIdle));
    EXPECT_TRUE(reports(JewelsStateMask));
}

// A move starts in the first tick of its state, so each state lasts a tick longer than its move.
TEST_F(Jewel, TakesItsTimeForEachMoveAndEndsInTheEndCell) {
    struct Case {
        JewelsState state;
        int row, col, ticks;
    };
    // From cell (2, 3), these are a fall of two rows in 20 ticks, a swap with the next row in 9,
    // and a shift of four columns in 78.
    for (const Case& move :
         {Case{JewelsStateFall, 0, 3, 1 + 20}, Case{JewelsStateExchange, 3, 3, 1 + 9},
          Case{JewelsStateShift, 2, 7, 1 + 78}}) {
        SCOPED_TRACE(move.state);
        JewelsSprite* jewel = resting();
        jewel->setEndCell(move.row, move.col);
        EXPECT_EQ(play(jewel, move.state), move.ticks);
        // A fall ends slightly off the centre, and this tick brings it there.
        tick();
        EXPECT_EQ(jewel->getPosition(), cellCentre(move.row, move.col));
    }
}

TEST_F(Jewel, LandsLowWithASoundAndFallsAgainOnlyOnceItsOwnerAllows) {
    JewelsSprite* jewel = resting();
    jewel->setEndCell(1, 3);
    play(jewel, JewelsStateFall);
    EXPECT_EQ(jewel->getPosition(), cellCentre(1, 3) - (Point{0, 2}));
    EXPECT_THAT(audio.effects, ElementsAre(resourceName("music_jew_down")));

    states().setIsSounds(false);
    jewel->setEndCell(0, 3);
    // This time the fall is over in its first tick: the row is taken over at once, and no second
    // sound joins the first.
    EXPECT_EQ(play(jewel, JewelsStateFall), 1);
    EXPECT_EQ(jewel->getRow(), 0);
    EXPECT_THAT(audio.effects, SizeIs(1));
}

TEST_F(Jewel, RefusedSwapGoesThereAndBackInHalfASecondWithEachSideInFrontOnce) {
    JewelsSprite* moved = resting(jewels_red, 2, 3);
    JewelsSprite* partner = resting(jewels_blue, 2, 4);
    moved->setMoveLayer(JewelsSprite::MOVE_LAYER_MOVED);
    partner->setMoveLayer(JewelsSprite::MOVE_LAYER_PARTNER);
    // Each gets the other's cell as its end, and the flag that sends it back from there.
    for (const auto& [jewel, col] : {std::pair{moved, 4}, std::pair{partner, 3}}) {
        jewel->setEndCell(2, col);
        jewel->setBackToFirst(true);
        jewel->changeState(JewelsStateExchange);
    }
    const auto zOrders = [&] { return std::pair{moved->getZOrder(), partner->getZOrder()}; };

    // One tick to start and nine to move: the jewels have changed places, with the moved one in
    // front.
    tick(1 + 9);
    EXPECT_EQ(moved->getPosition(), cellCentre(2, 4));
    EXPECT_EQ(zOrders(), std::pair(3, 2));
    // On the way back the partner is in front.
    tick(20);
    EXPECT_EQ(zOrders(), std::pair(2, 3));
    EXPECT_EQ(moved->getState(), JewelsStateExchange);
    // Tick 31 ends the swap and puts both back on the common layer.
    tick();
    EXPECT_EQ(moved->getState(), JewelsStateIdle);
    EXPECT_EQ(zOrders(), std::pair(0, 0));
    EXPECT_EQ(moved->getPosition(), cellCentre(2, 3));
    // The end cell is the starting cell again, so the jewel does not still aim at its partner's.
    EXPECT_EQ(moved->getEndCol(), 3);
    // The flag outlives the swap by one tick.
    tick();
    EXPECT_FALSE(moved->getBackToFirst());
}

TEST_F(Jewel, BobsWhileItIsSelected) {
    JewelsSprite* jewel = resting();
    const Point centre = jewel->getPosition();
    jewel->changeState(JewelsStateSelected);
    // One tick to start, then 42 down to the lowest point; the next 42 rise through the centre to
    // the highest.
    tick(1 + 42);
    EXPECT_NEAR(jewel->getPosition().y, centre.y - 2, 0.01);
    tick(42);
    EXPECT_NEAR(jewel->getPosition().y, centre.y + 2, 0.01);
    // The bobbing has no end of its own, so leaving the state has to stop it.
    jewel->changeState(JewelsStateIdle);
    EXPECT_FALSE(jewel->hasRunningActions());
}

TEST_F(Jewel, FlashEndsWheneverItIsAskedForAgain) {
    JewelsSprite* jewel = resting();
    const int length = play(jewel, JewelsStateMask);
    EXPECT_EQ(length, 7);
    // Asks again after 1 to 6 ticks, that is, at every point inside a flash of 7. There must be
    // one mask at a time, and the new flash may not outlast a whole one.
    for (int ticks = 1; ticks < length; ++ticks) {
        jewel->changeState(JewelsStateMask);
        tick(ticks);
        EXPECT_THAT(findAll<MaskSprite>(jewel), SizeIs(1));
        EXPECT_LE(play(jewel, JewelsStateMask), length);
        EXPECT_THAT(jewel->getChildren(), IsEmpty());
    }
}

TEST_F(Jewel, ShiftWithoutADestinationDoesNotSpoilTheNext) {
    JewelsSprite* jewel = resting();
    // Column -1 means no destination, and the jewel waits in its state; 100 ticks are more than
    // the 79 of a real shift.
    jewel->setEndCell(2, -1);
    jewel->changeState(JewelsStateShift);
    tick(100);
    EXPECT_EQ(jewel->getState(), JewelsStateShift);
    jewel->changeState(JewelsStateIdle);
    jewel->setEndCell(2, 0);
    // The full time shows that the new move starts afresh, untouched by the one that went nowhere.
    EXPECT_EQ(play(jewel, JewelsStateShift), 1 + 78);
}

TEST_F(Jewel, BadgeShowsForFifteenSecondsBlinksForFiveAndTakesTheItemWithIt) {
    JewelsSprite* jewel = resting();
    jewel->setPropertyType(PROPERTY_WATCH);
    tick();
    const Sprite* badge = findAll<PropertySprite>(jewel).at(0);
    jewel->setPropertyType(PROPERTY_SWITCH); // keeps the badge and its clock

    std::vector<int> toggles;
    // Starts at 2, as the first tick of the badge's clock has passed above.
    for (int ticks = 2; ticks <= 20 * TICKS_PER_SECOND; ++ticks) {
        const bool before = badge->isVisible();
        tick();
        if (badge->isVisible() != before)
            toggles.push_back(ticks);
    }
    // An odd number, so the badge ends hidden after starting visible.
    ASSERT_THAT(toggles, SizeIs(25));
    EXPECT_EQ(toggles.front(), 15 * TICKS_PER_SECOND + 11);
    // The picture is still that of the first item, although the jewel now carries the second.
    EXPECT_EQ(badge->getFrame(), frameFor("play_item_watch"));
    EXPECT_EQ(jewel->getPropertyType(), PROPERTY_SWITCH);
    tick();
    EXPECT_EQ(jewel->getPropertyType(), PROPERTY_NONE);
    EXPECT_THAT(jewel->getChildren(), IsEmpty());
}

TEST_F(Jewel, AnotherTypeMakesANewPieceButTheSameTypeChangesNothing) {
    JewelsSprite* jewel = resting(jewels_special);
    jewel->setHasTurnToFireJew(true);
    // Asked for twice, but the three children counted below allow for a single fire.
    jewel->setHasTurnToFireJew(true);
    jewel->setPropertyType(PROPERTY_WATCH);
    jewel->setIsAlreadyAdd(true);
    tick(5);
    jewel->setType(jewels_special);
    EXPECT_EQ(jewel->toString(), "2-3-8-1-1");
    EXPECT_THAT(jewel->getChildren(), SizeIs(3)); // glow, fire and badge

    jewel->setType(jewels_blue);
    tick();
    // Even the cell goes back to 0, so whoever changes the type has to place the jewel again.
    EXPECT_EQ(jewel->toString(), "0-0-2-0-0");
    EXPECT_FALSE(jewel->getIsAlreadyAdd());
    EXPECT_EQ(jewel->getFrame(), frameFor("play_item_gem_blue"));
    EXPECT_THAT(jewel->getChildren(), IsEmpty());
    EXPECT_FALSE(jewel->hasRunningActions());
}

TEST_F(Jewel, EliminatedSpecialStopsTurningUntilItIsGivenItsTypeAgain) {
    JewelsSprite* jewel = resting(jewels_special);
    play(jewel, JewelsStateEliminate);
    EXPECT_FALSE(jewel->hasRunningActions());
    EXPECT_THAT(jewel->getChildren(), IsEmpty());
    // The same type changes nothing on a whole jewel, but after an elimination it has to bring
    // back glow and turning.
    jewel->setType(jewels_special);
    tick(2);
    EXPECT_EQ(jewel->getFrame(), numberedFrame("play_effect_special", 2));
    EXPECT_THAT(jewel->getChildren(), SizeIs(1));
}

TEST_F(Jewel, ExplodesOnlyWithinASecondOfBeingAskedTo) {
    JewelsSprite* jewel = resting();
    const ParticleSystem* explosion = findAll<ParticleSystem>(particles).at(0);
    jewel->setEffect(true);
    // The request lapses by itself after about 60 ticks, so the elimination that follows throws no
    // shards.
    EXPECT_NEAR(ticksUntil([jewel] { return !jewel->getEffect(); }), 60, 1);
    play(jewel, JewelsStateEliminate);
    EXPECT_EQ(explosion->getParticleCount(), 0);

    // This request is fresh when the jewel goes, so shards fly from its cell.
    jewel->setEffect(true);
    play(jewel, JewelsStateEliminate);
    EXPECT_EQ(explosion->getPosition(), cellCentre(2, 3));
    EXPECT_GE(explosion->getParticleCount(), 3);
    EXPECT_LE(explosion->getParticleCount(), 6);
}

TEST_F(Jewel, KeepsTheShardsOfItsFirstTypeUntilTheyAreChanged) {
    const auto shardsOf = [](std::string_view key) { return numberedFrames(key, 2, 4); };
    JewelsSprite* jewel = resting(jewels_red);
    const ParticleSystem* explosion = findAll<ParticleSystem>(particles).at(0);
    jewel->setType(jewels_blue);
    // The explosion may show any of the pictures 2 to 4, so the test asks only for the colour's
    // set.
    EXPECT_THAT(shardsOf("play_explosion_red"), Contains(explosion->getFrame()));
    jewel->changeParticleTexture();
    EXPECT_THAT(shardsOf("play_explosion_blue"), Contains(explosion->getFrame()));
}

TEST_F(Jewel, AtRestAllocatesNothing) {
    resting(jewels_special);
    resting(jewels_rearrangement);
    resting()->setHasTurnToFireJew(true);
    resting()->setPropertyType(PROPERTY_WATCH);
    resting()->changeState(JewelsStateSelected);
    // Lets the actions start, which may allocate, before the count is taken.
    tick(2);
    const long before = Allocations::soFar().made;
    tick(600);
    EXPECT_EQ(Allocations::soFar().made, before);

    // A counter that missed the library would pass the check above, so a flash has to show up in
    // it.
    findOnStage<JewelsSprite>()->changeState(JewelsStateMask);
    tick();
    EXPECT_GT(Allocations::soFar().made, before) << "the library's allocations are not counted";
}

TEST_F(Jewel, DestroyedInAnyStateLeavesNothingBehind) {
    const auto destroyInEveryState = [this] {
        for (int state = JewelsStateAppear; state <= JewelsStateShift; ++state) {
            JewelsSprite* jewel = resting(jewels_special);
            jewel->setHasTurnToFireJew(true);
            jewel->setPropertyType(PROPERTY_WATCH);
            jewel->setEffect(true);
            jewel->setBackToFirst(true);
            jewel->changeState(JewelsState{state});
            tick(2);
            // Odd states leave with clean-up and even ones without, and both ways have to free
            // everything.
            jewel->removeFromParent(state % 2 ? CleanUp::yes : CleanUp::no);
            tick(2);
        }
    };
    destroyInEveryState(); // lets the engine's own lists grow
    const long before = Allocations::soFar().live();
    destroyInEveryState();
    // Compares what is still held, not what was made: the round allocates, but must give back as
    // much.
    EXPECT_EQ(Allocations::soFar().live(), before);
    EXPECT_THAT(particles->getChildren(), IsEmpty());
}

TEST_F(Jewel, FeverStarsAreBuiltOnceAndBurstAtTheLatestBlast) {
    FeverStars stars(JEWELS_GLOBAL_SCALE);
    stars.addFeverTimeParticle(*particles, {100, 200});
    // Moves the stars that the first call built instead of adding a second system.
    stars.addFeverTimeParticle(*particles, {300, 400});
    tick(2);
    EXPECT_THAT(particles->getChildren(), SizeIs(1));
    EXPECT_EQ(stars.getParticles()->getPosition(), (Point{300, 400}));
    EXPECT_EQ(stars.getParticles()->getParticleCount(), 100);
    // Long enough for the last of the hundred stars to burn out.
    tickSeconds(3.3);
    EXPECT_EQ(stars.getParticles()->getParticleCount(), 0);
}

} // namespace
} // namespace kelvora
