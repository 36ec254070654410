/*
 * Plays the action mode from prepared saved games and checks the time bar, the miners, level
 * changes, special jewels and resuming. Most tests shape the fixture's saved game, resume it, act
 * by taps, drags or direct calls, and then tick until a state is reached or a time limit runs out.
 * In the drawn boards the last line is row 0, a lower-case letter is a fire jewel, * a special
 * jewel and @ a rearrangement jewel. The tests at the end save at every tick of a stretch of play
 * and resume each of those saves.
 */
#include "Classes/action/KLVPlayActionScene.h"
#include "engine/app/View.h"
#include "tests/support/PlayTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Swaps column 2 of rows 0 and 1. In most drawings here this lifts a red jewel into the gap of the
// red run above it.
constexpr Move THE_MOVE{{0, 2}, {1, 2}};

class ActionTest : public PlayTest {
protected:
    /// Gives the saved game the points or the drain that put its bar at the value, on top of
    /// points that the drain has taken back already.
    void setBar(float value, int drained = 0) {
        // The points that are worth half a bar at this level. At level 2 they are 400, so a value
        // of 0.9 asks for a lead of 0.4 * 800 = 320 points, and 0.25 for one of -200.
        const int half = Config::entryForLevel(config().getLevelUpScoreAction(), saved.level);
        const int lead = static_cast<int>(std::lround((value - 0.5f) * 2 * half));
        // A positive lead becomes points and a negative one drain. The amount in drained goes to
        // both sides and so leaves the bar where it is.
        saved.currentLevelScore = saved.lastScore = saved.score = std::max(lead, 0) + drained;
        saved.reduseScore = std::max(-lead, 0) + drained;
        saved.barValue = value;
    }

    float bar() const { return findOnStage<KLVPlayActionScene>()->bar.barValue; }
    MinerSprite& miner() const { return *game().miners.minerSprite; }
    // One corner stands for the whole board, which shifts together.
    bool isShifting() const { return jewelAt({7, 7}).getState() == JewelsStateShift; }

    bool showsDesk(int picture) const {
        return game().screen.deskSprite->getFrame() ==
               SpriteFrameCache::shared().getFrame(numberedFrameName("play_bg_desk", picture));
    }

    void fillBarAndWaitForNewBoard() {
        // Far more than a bar holds at the levels used here, so one call completes the level.
        game().scoring.add(10'000);
        ASSERT_TRUE(tickUntil([] { return states().getLevelUp(); }, 1));
        ASSERT_TRUE(tickUntil([] { return !states().getLevelUp(); }, 6));
    }

    // The reds are one THE_MOVE away from a run of three. GoogleTest makes a new fixture for each
    // test, so changes to this do not carry over.
    SavedActionGame saved = actionGameOn({"RR.", "..R"});
};

TEST_F(ActionTest, HalfABarDrainsInTheLevelsTime) {
    // The time shrinks with the level and stays at 15 seconds from level 20 or earlier. The two
    // waits below enclose the end: at level 1 it must come between 49.8 and 50.1 seconds.
    for (const auto& [level, seconds] : {std::pair{1, 50.0}, {5, 30.0}, {20, 15.0}, {60, 15.0}}) {
        saved.level = level;
        player.resume(saved);
        EXPECT_FLOAT_EQ(bar(), 0.5f);
        EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, seconds - 0.2)) << level;
        EXPECT_EQ(game().screen.timeBar->getState(), BAR_HURRY);
        EXPECT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 0.3)) << level;
    }
}

TEST_F(ActionTest, PointsPushTheBarUpAndItDrainsDuringAWalk) {
    saved = actionGameOn({"*R.R.R.R"});
    player.resume(saved);
    player.swapByTaps({{0, 0}, {0, 1}});
    ASSERT_TRUE(tickUntil([this] { return score() == 80; }, 1));
    // Half a bar is 1800 points at this level. Of the 80 points earned the drain has taken 40 by
    // now; had it stood still during the walk, the bar would be at 0.5 + 80 / 3600.
    EXPECT_FLOAT_EQ(bar(), 0.5f + (80 - 40) / 3600.0f);
}

TEST_F(ActionTest, AMinerAddsAQuarterUpToThreeQuartersAndIsPaidAfterwards) {
    // The first bar gets its full quarter. The second would reach 0.8 and is stopped at 0.75.
    for (const auto& [before, after] : {std::pair{0.25f, 0.5f}, {0.55f, 0.75f}}) {
        states().setMoney(3);
        setBar(before);
        player.resume(saved);
        tap(&miner());
        ASSERT_TRUE(tickUntil([this] { return miner().getState() == MINER_BACKWARD; }, 2));
        EXPECT_NEAR(bar(), before, 0.016) << "the drain waits for him";
        // The miner is paid only when his bonus is complete, so the money must not have changed
        // yet.
        EXPECT_EQ(states().getMoney(), 3);
        ASSERT_TRUE(tickUntil([] { return states().getMoney() == 2; }, 0.3));
        EXPECT_NEAR(bar(), after, 0.0001);
        EXPECT_EQ(game().screen.timeBar->getState(), BAR_REFILL_FLASH);
    }
}

TEST_F(ActionTest, TheMinerRefusesABarThatIsFullEnough) {
    setBar(0.6f);
    player.resume(saved);
    tap(&miner());
    EXPECT_EQ(miner().getState(), MINER_HEAD);
    // Long enough for a miner who had set out after all to finish and be paid, which takes less
    // than 2.3 seconds in the test above.
    tickSeconds(3);
    EXPECT_EQ(states().getMoney(), 10);
}

TEST_F(ActionTest, ARescueSpendsOneMinerAndPlayGoesOn) {
    setBar(0.01f);
    player.resume(saved);
    player.answerAskForHelp(true);
    // Play must not stop again at once: the bar is still nearly empty while the miner is on his
    // way.
    EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 2));
    EXPECT_EQ(states().getMoney(), 9);
    EXPECT_NEAR(bar(), 0.25, 0.02) << "a quarter, less what the drain took below the empty bar";
}

// A hint's price takes the bar further below zero than the first step of a bonus can make up for.
TEST_F(ActionTest, ARescuedBarWaitsForItsMinerAndKeepsNoGift) {
    saved.level = 2;
    // A lead of -399 where -400 is empty, so one point is left. The 100 points on both sides give
    // the hint something to take its price of 30 from.
    setBar(0.00125f, 100);
    player.resume(saved);
    game().hints.btnHintPressed(nullptr);
    ASSERT_EQ(score(), 70);
    ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 0.1));
    player.answerAskForHelp(true);
    EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 3));
    EXPECT_EQ(states().getMoney(), 9);
    // Exactly one quarter may be added, however far below zero the bar was when the rescue began.
    EXPECT_NEAR(findOnStage<KLVPlayActionScene>()->bar.minerBonusAdded, 0.25, 0.0001);
    const int lead = states().getCurrentLevelScore() - states().getReduseScore();
    // The middle of the bar at 0.5 plus the miner's 0.25, moved by the lead; a whole bar is 800
    // points at this level.
    EXPECT_NEAR(bar(), 0.75 + lead / 800.0, 0.0001);
}

TEST_F(ActionTest, AGameSavedDuringABonusGetsTheRestAndPays) {
    setBar(0.25f);
    player.resume(saved);
    tap(&miner());
    // Stops inside the bonus, which runs from 0.25 to 0.5. If the resumed game gave a whole
    // quarter again, the bar would end above 0.55.
    ASSERT_TRUE(tickUntil([this] { return bar() > 0.3f; }, 2));
    pauseAndReload();
    ASSERT_TRUE(tickUntil([] { return states().getMoney() == 9; }, 0.3));
    EXPECT_NEAR(bar(), 0.5, 0.0001);
}

TEST_F(ActionTest, LevelOneDoesNotTimeOutWhileTheDigitsRollInAfterAResume) {
    saved.level = 1;
    // Points and drain cancel out, so the bar belongs at 0.5. Taken from digits that still roll up
    // from 0, it would lie far below empty and end the game at once.
    saved.score = saved.lastScore = saved.currentLevelScore = saved.reduseScore = 2000;
    player.resume(saved);
    EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 2));
    // Half a bar lasts 50 seconds at level 1, so 2 seconds take 0.02 from it.
    EXPECT_NEAR(bar(), 0.48, 0.01);
    EXPECT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 50));
}

TEST_F(ActionTest, ALevelChangeCarriesEarnedJewelsAndPaysItsBonus) {
    // The top line is row 3 and holds one fire, one special and one rearrangement jewel, each of
    // which must be in the same cell on the new board.
    saved = actionGameOn({"w.*.@", ".....", "RR...", "..R.."});
    saved.level = 2;
    saved.comboCount = 9;
    // A switch item that has not been collected is not carried over, unlike the jewels above.
    saved.jewels[Cell{6, 6}.index()].item = PROPERTY_SWITCH;
    player.resume(saved);
    // Counted before the change, so that a text left behind by it shows up at the end.
    const std::size_t texts = game().screen.infoLayer->getChildren().size();

    fillBarAndWaitForNewBoard();
    EXPECT_EQ(states().getLevel(), 3);
    EXPECT_EQ(score(), 10'000 + 4000);
    EXPECT_FLOAT_EQ(bar(), 0.5f);
    EXPECT_EQ(game().scoring.comboCount, 0);
    EXPECT_THAT(cellsOf("ybrgopw*@"), ElementsAre(Cell{3, 0}, Cell{3, 2}, Cell{3, 4}));
    EXPECT_EQ(letterOf(jewelAt({3, 0})), 'w');
    EXPECT_EQ(jewelAt({6, 6}).getPropertyType(), PROPERTY_NONE);
    EXPECT_EQ(timesPlayed("music_row_bomb"), 2);
    EXPECT_THAT(boardFaults(game()), IsEmpty());

    // The new board is there before it can be played on; the level's texts come in between.
    EXPECT_FALSE(game().isBoardInPlay());
    tickSeconds(2.3);
    EXPECT_TRUE(game().isBoardInPlay());
    EXPECT_EQ(game().screen.infoLayer->getChildren().size(), texts) << "faded texts are let go";
}

// A jewel that has gone off is used up, whatever set it off. The walk holds the refill, so the
// special jewel that its fire jewel sets off is still in its cell when the row bomb comes.
TEST_F(ActionTest, TheWinningMovesFireJewelIsCarriedButAJewelThatWentOffIsNot) {
    struct Case {
        Drawing drawing;
        Move move;
        std::size_t carried;
    };
    // In the first case four reds meet and leave a fire jewel, which is carried. In the second the
    // special jewel is swapped with a red one and used up by its walk. In the third the walk sets
    // off the fire jewel in column 3, whose blast reaches the special jewel beside it.
    for (const auto& [drawing, move, carried] :
         {Case{{"RR.R", "..R."}, THE_MOVE, 1}, Case{{"..R.RR.R", "R.*..R.."}, THE_MOVE, 0},
          Case{{"*R.r*"}, {{0, 0}, {0, 1}}, 0}}) {
        SCOPED_TRACE(drawing.back());
        saved = actionGameOn(drawing);
        // A lead of 1796 where 1800 fill the bar, so any scoring move completes the level.
        setBar(0.999f);
        player.resume(saved);
        swapAndScore(move);
        ASSERT_TRUE(tickUntil([] { return states().getLevel() == 19; }, 6));
        EXPECT_EQ(cellsOf("ybrgopw*").size(), carried) << pictureOf(game().board);
    }
}

// A resumed change blows the board again with nothing marked as used up. A walk that is still
// running is taken back with its points, and its special jewel comes back.
TEST_F(ActionTest, AJewelThatWentOffIsNotCarriedFromAGamePausedDuringTheChange) {
    saved = actionGameOn({"*R.r*"});
    setBar(0.999f);
    player.resume(saved);
    swapAndScore({{0, 0}, {0, 1}});
    std::vector<SavedActionGame> pauses;
    for (const std::string& text : saveAtEveryTick([] { return states().getLevel() == 19; })) {
        // Keeps only the saves made while the level was changing; those from before it would play
        // a different course.
        if (const std::optional<SavedActionGame> pause = SavedActionGame::parse(text);
            pause && pause->levelUp)
            pauses.push_back(*pause);
    }
    // These two checks keep the loop below from passing without having tried both of its branches.
    ASSERT_GT(pauses.size(), 100u);
    ASSERT_TRUE(std::ranges::any_of(pauses, &SavedActionGame::isColourWalk));
    for (std::size_t tick = 0; tick < pauses.size(); ++tick) {
        SCOPED_TRACE(testing::Message() << "paused at tick " << tick << " of the change");
        player.resume(pauses[tick]);
        ASSERT_TRUE(tickUntil([] { return states().getLevel() == 19; }, 6));
        // The walk is undone on resuming, so the special jewel is back in the cell it was swapped
        // from and counts as unused.
        if (pauses[tick].isColourWalk)
            EXPECT_THAT(cellsOf("*"), testing::Contains(Cell{0, 0}));
        else
            EXPECT_THAT(cellsOf("ybrgopw*"), IsEmpty()) << pictureOf(game().board);
    }
}

TEST_F(ActionTest, AWinningCascadesRunVanishesAtOnceButItsFireJewelIsCarried) {
    // Four reds stand in column 0 from the start, so they match without a move once the game is
    // resumed.
    saved = actionGameOn({"R", "R", "R", "R"});
    setBar(0.999f);
    player.resume(saved);
    ASSERT_TRUE(tickUntil([] { return states().getLevelUp(); }, 1));
    // The run must not stay in view until the change clears the board.
    EXPECT_FALSE(jewelAt({0, 0}).isVisible());
    ASSERT_TRUE(tickUntil([] { return states().getLevel() == 19; }, 6));
    EXPECT_THAT(cellsOf("r"), testing::SizeIs(1));
}

TEST_F(ActionTest, AFireJewelSurvivesAResumeDuringTheRowBomb) {
    // The second argument puts the drawing's corner at row 7, column 3.
    saved = actionGameOn({"w"}, {7, 3});
    // A bar that is already full starts the level change without a move.
    setBar(1);
    player.resume(saved);
    tickSeconds(1);
    pauseAndReload();
    ASSERT_TRUE(tickUntil([] { return states().getLevel() == 19; }, 6));
    EXPECT_THAT(cellsOf("w"), ElementsAre(Cell{7, 3}));
}

TEST_F(ActionTest, BackgroundsAndTracksFollowTheLevelsAndComeRound) {
    saved.level = 1;
    player.resume(saved);
    EXPECT_TRUE(showsDesk(1));
    // The pictures for levels 2 to 18. Each lasts two levels, except that the eighth stays for
    // levels 15 to 17 before the first returns at 18.
    for (const int picture : {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 1}) {
        fillBarAndWaitForNewBoard();
        SCOPED_TRACE(states().getLevel());
        EXPECT_TRUE(showsDesk(picture));
        EXPECT_EQ(game().screen.deskCoverSprite->getContentSize().height, 185);
        // The music changes along with the picture: odd pictures have one track, even ones the
        // other.
        EXPECT_EQ(states().getCurBackgroundMusic(), picture % 2 ? TRACK_GAME_2 : TRACK_GAME_1);
        pauseAndReload();
        EXPECT_TRUE(showsDesk(picture)) << "after a resume";
    }
}

// Backgrounds are large: the game holds the one it shows, and the next one once it is prefetched.
TEST_F(ActionTest, ABackgroundThatMakesWayIsGivenBackAtOnce) {
    saved.level = 1;
    player.resume(saved);
    // Looks the texture up at the density that is drawn, since each density has its own.
    const auto deskTexture = [](int picture) -> Texture& {
        return SpriteFrameCache::shared()
            .getFrame(numberedFrameName("play_bg_desk", picture))
            ->texture->forDensity(View::shared().getPixelsPerPoint());
    };
    // Textures are uploaded by drawing, so a frame must be drawn before the names are looked at. A
    // name of 0 means that nothing is uploaded.
    draw();
    ASSERT_NE(deskTexture(1).getName(), 0u);
    game().screen.showDesk(2);
    draw();
    EXPECT_EQ(deskTexture(1).getName(), 0u);
    EXPECT_NE(deskTexture(2).getName(), 0u);
}

TEST_F(ActionTest, TheCompleteTextStaysItsFullTimeAtEveryLevel) {
    const auto isShown = [this] {
        return std::ranges::count(findAll<Sprite>(game().screen.infoLayer),
                                  frameFor("play_text_complete"), &Sprite::getFrame) > 0;
    };
    player.resume(saved);
    // Several changes in a row, so that one level's text cannot shorten or prolong the next one's.
    // Each must go between 1.4 and 1.6 seconds after it was first seen.
    for (int change = 0; change < 3; ++change) {
        game().scoring.add(10'000);
        ASSERT_TRUE(tickUntil(isShown, 1));
        EXPECT_FALSE(tickUntil([&] { return !isShown(); }, 1.4)) << change;
        EXPECT_TRUE(tickUntil([&] { return !isShown(); }, 0.2)) << change;
        ASSERT_TRUE(tickUntil([] { return !states().getLevelUp(); }, 6));
    }
}

TEST_F(ActionTest, TheLevelsNumberStandsCloseAfterTheWordWhateverItsDigits) {
    const auto shown = [this](const SpriteFrame* frame) -> const Sprite& {
        const std::vector<Sprite*> sprites = findAll<Sprite>(game().screen.infoLayer);
        const auto found = std::ranges::find(sprites, frame, &Sprite::getFrame);
        // GoogleTest's ASSERT macros work only in functions returning void, so a missing sprite is
        // reported by throwing.
        if (found == sprites.end())
            throw std::runtime_error("the level text is not shown");
        return **found;
    };
    // Between what is drawn of the two, halos included: once both have arrived, and as they swell.
    const auto gapsAtLevel = [&](int level) {
        states().setLevel(level);
        findOnStage<KLVPlayActionScene>()->levelChange.showLevelAtGameStart();
        const Sprite& word = shown(frameFor("play_text_level"));
        const Sprite& number = shown(
            SpriteFrameCache::shared().getFrame(numberedFrameName("play_number_level", level)));
        // From the right edge of the word's drawn box to the left edge of the number's, both in
        // world coordinates, so that position and scale count.
        const auto gap = [&] {
            return number.toWorld({number.getFrame()->box.x, 0}).x -
                   word.toWorld({word.getFrame()->box.maxX(), 0}).x;
        };
        // Both texts have arrived after 0.6 seconds and are swelling at 1.0. The last 1.5 seconds
        // let them go, so that the next call does not find the sprites of this one.
        tickSeconds(0.6);
        const float atRest = gap();
        tickSeconds(0.4);
        const float swollen = gap();
        tickSeconds(1.5);
        return std::pair{atRest, swollen};
    };
    player.resume(saved);
    const float gap = gapsAtLevel(1).first;
    // The halos may meet, but the letters keep apart by less than the width of a digit.
    EXPECT_GE(gap, -30);
    EXPECT_LE(gap, 10);
    // Narrow and wide digits, and one digit as well as two, must all leave the gap of level 1.
    for (const int level : {1, 7, 10, 58, 99}) {
        const auto [atRest, swollen] = gapsAtLevel(level);
        EXPECT_NEAR(atRest, gap, 1) << level;
        EXPECT_GE(swollen, atRest) << level;
    }
}

TEST_F(ActionTest, TheLastLevelRepeats) {
    saved.level = LAST_LEVEL;
    player.resume(saved);
    fillBarAndWaitForNewBoard();
    EXPECT_EQ(states().getLevel(), LAST_LEVEL);
    EXPECT_EQ(score(), 10'000 + 38'000);
}

TEST_F(ActionTest, ASwitchItemLeavesARearrangementJewelEvenInPlaceOfFire) {
    saved = actionGameOn({"RR.R", "..R."});
    // The item lies on a jewel of the run. Four in a row would leave a fire jewel, but the
    // rearrangement jewel takes its place, in the item's own cell.
    saved.jewels[Cell{1, 1}.index()].item = PROPERTY_SWITCH;
    player.resume(saved);
    swapAndScore(THE_MOVE);
    EXPECT_THAT(cellsOf("r@"), ElementsAre(Cell{1, 1}));
    EXPECT_EQ(letterOf(jewelAt({1, 1})), '@');
    EXPECT_THAT(boardFaults(game()), IsEmpty());
}

TEST_F(ActionTest, AWalkDoesNotCollectASwitchItem) {
    saved = actionGameOn({"*R"});
    // Index 1 is row 0, column 1: the red jewel that the special one is swapped with.
    saved.jewels[1].item = PROPERTY_SWITCH;
    player.resume(saved);
    swapAndScore({{0, 0}, {0, 1}});
    EXPECT_THAT(cellsOf("@"), IsEmpty());
}

TEST_F(ActionTest, ARearrangementJewelReshufflesOnceWhenTappedOrBlasted) {
    // A drag that ends where it began is a tap, here on the rearrangement jewel. The other move
    // completes a run through the fire jewel at row 1, column 1, whose blast reaches the
    // rearrangement jewel diagonally above.
    for (const Move move : {Move{{2, 0}, {2, 0}}, THE_MOVE}) {
        player.resume(actionGameOn({"@..", "Rr.", "..R"}));
        player.swapByDrag(move);
        ASSERT_TRUE(tickUntil([this] { return isShifting(); }, 5));
        EXPECT_THAT(cellsOf("@"), IsEmpty());
        ASSERT_TRUE(tickUntil([this] { return !isShifting(); }, 2));
        // The jewel must be used up by the first shuffle and not start a second one.
        EXPECT_FALSE(tickUntil([this] { return isShifting(); }, 1.5));
        EXPECT_TRUE(player.waitForRest());
    }
}

TEST_F(ActionTest, AGamePausedWhileABlastedRearrangementShiftsIsNotShuffledAgain) {
    player.resume(actionGameOn({"@..", "Rr.", "..R"}));
    player.swapByDrag(THE_MOVE);
    ASSERT_TRUE(tickUntil([this] { return isShifting(); }, 5));
    pauseAndReload();
    // Taken after the reload, so that any shuffle from here on shows as a difference.
    const std::string resumed = pictureOf(game().board);
    EXPECT_FALSE(tickUntil([this] { return isShifting(); }, 1.5));
    EXPECT_EQ(pictureOf(game().board), resumed);
}

// At level 1 the bar follows the score digits, and after a resume they roll in from 0.
TEST_F(ActionTest, AResumedBarShowsItsFillFromTheFirstFrame) {
    for (const auto& [level, value] :
         {std::pair{1, 0.5f}, {1, 0.9f}, {1, 0.15f}, {2, 0.4f}, {20, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", bar " << value);
        saved.level = level;
        // With 2000 points earned and drained, a bar that followed the rolling digits would start
        // far too low.
        setBar(value, 2000);
        ACTION_RULES.savedGame.set(saved.toString());
        player.start(GAME_MODE_ACTION);
        const BarSprite& timeBar = *game().screen.timeBar;
        // The first round checks the bar before any tick, which is the frame a player sees first.
        // Of the values above only 0.15 lies below the 0.2 where the bar starts to hurry.
        for (int frame = 0; frame < 20; ++frame, tick()) {
            ASSERT_NEAR(timeBar.getProportion(), value, 0.0001) << "frame " << frame;
            ASSERT_EQ(timeBar.getState() == BAR_HURRY, value < 0.2f) << "frame " << frame;
        }
    }
}

// The walk drops column 1's special jewels onto row 0 as a cross, which matches as it lands, and
// its points complete the level where the walk's alone do not.
TEST_F(ActionTest, AGameSavedAtAnyTickOfAWalkAndALevelChangeResumesAtItsLevelAndScore) {
    saved = actionGameOn({"......*R", "........", ".*......", ".R......", ".*......", ".R......",
                          ".*......", "*R*....."});
    saved.level = 2;
    setBar(0.9f);
    player.resume(saved);
    player.swapByTaps({{7, 6}, {7, 7}});

    std::vector<std::pair<int, int>> levelsAndScores;
    const std::vector<std::string> texts = saveAtEveryTick([&] {
        // Resuming takes an unfinished walk back together with its points, so during a walk the
        // score to expect is the one from before it.
        const float beforeWalk = game().walk.getScoreBeforeWalk();
        levelsAndScores.emplace_back(states().getLevel(),
                                     beforeWalk > 0 ? static_cast<int>(beforeWalk) : score());
        return states().getLevel() == 3 && !states().getLevelUp();
    });
    ASSERT_TRUE(std::ranges::any_of(texts, [](const std::string& text) {
        return SavedActionGame::parse(text).value_or(SavedActionGame{}).levelUp;
    }));
    for (std::size_t tick = 0; tick < texts.size(); ++tick) {
        SCOPED_TRACE(testing::Message() << "saved at tick " << tick);
        ACTION_RULES.savedGame.set(texts[tick]);
        player.start(GAME_MODE_ACTION);
        // A saved game that cannot be read would be thrown away, and the game started in its place
        // could hide that.
        ASSERT_EQ(game().rules.savedGame.get(), texts[tick]) << "dropped as damaged";
        EXPECT_EQ(std::pair(states().getLevel(), score()), levelsAndScores[tick]);
    }
}

// The stretch holds a miner's bonus, a colour walk with a blast, a cascade and a level change.
TEST_F(ActionTest, AGameSavedAtAnyTickPlaysOn) {
    // Red is the walk's colour, and the fire jewel in the top line gives the blast. When the red
    // jewel in column 0 goes, the white one above it falls onto two others, and these three make
    // the cascade.
    saved = actionGameOn({"......r.", "W.......", "R.......", "W*R.....", "W......."});
    saved.level = 2;
    setBar(0.55f);
    player.resume(saved);
    tap(&miner());
    player.swapByTaps({{1, 1}, {1, 2}});

    bool cascaded = false;
    // The condition is asked at each tick, so it also does the playing: it makes moves until the
    // level is full, and none while it changes.
    const std::vector<std::string> texts = saveAtEveryTick([&] {
        cascaded = cascaded || game().scoring.comboCount > 0;
        if (!states().getLevelUp())
            player.tryMove();
        return states().getLevel() == 3 && !states().getLevelUp();
    });
    // Makes sure that the stretch really held a cascade and a paid miner; otherwise the saves
    // would cover less than intended.
    EXPECT_TRUE(cascaded);
    EXPECT_EQ(states().getMoney(), 9);
    for (const std::string& text : texts)
        ASSERT_NO_FATAL_FAILURE(expectPlaysOn(GAME_MODE_ACTION, text));
}

} // namespace
} // namespace kelvora
