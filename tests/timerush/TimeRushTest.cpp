/*
 * Tests time rush games from a saved board to the game-over layer: the clock, the watches that
 * freeze it, the miner who adds seconds, the rescue and the finale. A test edits the saved game,
 * resumes it, plays by touches and ticks, and reads the clock, the bar, the score and the shared
 * states. The saved game must be complete before it is resumed, since the scene starts from its
 * text. Time passes by ticks alone, so the waits can be set close to the moment at which something
 * is due.
 */
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "tests/support/OnStage.h"
#include "tests/support/PlayTest.h"

namespace kelvora {
namespace {

using testing::IsEmpty;

// Rows count up from the bottom, so the last line of a drawing is row 0. On the fixture's board
// this lifts the R at 0,2 to 1,2, beside those at 1,0 and 1,1, and makes a line of three.
constexpr Move THE_MOVE{{0, 2}, {1, 2}};

class TimeRushTest : public PlayTest {
protected:
    // The half second sets the clock midway between two whole seconds: with 30 left it has run for
    // 29.5 of its 60, and a tick more or less does not change the second shown.
    void resumeWith(int secondsLeft) {
        saved.remain_time = secondsLeft;
        saved.total_time = TIME_RUSH_SECONDS - secondsLeft - 0.5f;
        player.resume(saved);
    }

    void giveWatch(Cell cell) { saved.jewels[cell.index()].item = PROPERTY_WATCH; }

    RushClock& clock() const { return findOnStage<KLVPlayTimeRushScene>()->clock; }
    MinerSprite& miner() const { return *game().miners.minerSprite; }
    BarSprite& bar() const { return *game().screen.timeBar; }

    // The clock starts at 58.5 and runs out at 59, when less than a whole second is left, so the
    // dialog is due after half a second. A failed assertion leaves only this helper, and the
    // calling test goes on.
    void runOutOfTimeAndAnswer(bool yes) {
        resumeWith(1);
        ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 1));
        player.answerAskForHelp(yes);
    }

    bool waitForTheFinalesEnd(double withinSeconds) {
        return tickUntil([this] { return !game().ending.isFinalePlaying(); }, withinSeconds);
    }

    SavedTimeRushGame saved = timeRushGameOn({"RR.", "..R"});
};

TEST_F(TimeRushTest, TheClockStartsWithTheBoardHurriesAndRunsOut) {
    // An unready board is dealt in first, and the clock must stand at zero meanwhile.
    saved.isBoardReady = false;
    player.resume(saved);
    tickSeconds(0.9);
    EXPECT_EQ(clock().total_time, 0);

    // About 43.5 seconds on the clock leave 16.5: the text shows whole seconds, while the bar
    // follows the fraction. One second later 15.5 are left and the hurry has begun.
    tickSeconds(43.5);
    EXPECT_EQ(bar().getTimeStr(), "0:16");
    EXPECT_NEAR(bar().getProportion(), 16.5 / 60, 0.002);
    EXPECT_EQ(bar().getState(), BAR_NORMAL);
    tickSeconds(1);
    EXPECT_EQ(bar().getState(), BAR_HURRY);

    // The clock stands near 44.5, so 14.3 seconds more end at 58.8, just short of 59, and the next
    // 0.4 pass it.
    EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 14.3));
    EXPECT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 0.4));
    EXPECT_EQ(bar().getTimeStr(), "0:00");
    EXPECT_EQ(timesPlayed("music_hurry_up"), 14);
}

TEST_F(TimeRushTest, AWatchFreezesTheClockForFiveSeconds) {
    giveWatch({1, 0});
    resumeWith(30);
    swapAndScore(THE_MOVE);
    const float frozenAt = clock().total_time;
    tickSeconds(2.9);
    EXPECT_EQ(bar().getState(), BAR_BING_SHOW);
    tickSeconds(2);
    EXPECT_EQ(bar().getState(), BAR_BING_FADE);
    EXPECT_EQ(clock().total_time, frozenAt);

    // About 4.9 of the 5 seconds have gone, so the tap on the miner still falls within the freeze.
    ASSERT_TRUE(player.waitForRest(0.05));
    tap(&miner());
    EXPECT_EQ(miner().getState(), MINER_HEAD) << "he is not needed during a freeze";
    // The first tenth of a second uses up the freeze, which leaves about one second for the clock
    // to run.
    tickSeconds(1.1);
    EXPECT_NEAR(clock().total_time, frozenAt + 1, 0.05);
    EXPECT_EQ(bar().getState(), BAR_NORMAL);
}

TEST_F(TimeRushTest, AWatchOnTheProductsCellGivesItsFreezeAndNoFire) {
    // The move makes a line of four in row 1, and the jewel it lifts carries the watch. The freeze
    // is owed in full, and no fire jewel may appear in its place.
    saved = timeRushGameOn({"RR.R", "..R."});
    giveWatch({0, 2});
    player.resume(saved);
    swapAndScore(THE_MOVE);
    EXPECT_EQ(clock().froze_time, 5);
    EXPECT_THAT(cellsOf("r"), IsEmpty());
}

TEST_F(TimeRushTest, AWalkStopsTheClockAndCollectsWatches) {
    saved = timeRushGameOn({"*R.R.R.R"});
    giveWatch({0, 1}); // struck last
    resumeWith(30);
    player.swapByTaps({{0, 0}, {0, 1}});
    tick();
    // With the watch struck last, it is the walk and not a freeze that holds the clock until the
    // score is complete. The five seconds are then still owed in full.
    const float stoppedAt = clock().total_time;
    ASSERT_TRUE(tickUntil([this] { return score() == 80; }, 1));
    EXPECT_EQ(clock().total_time, stoppedAt);
    EXPECT_EQ(clock().froze_time, 5);
}

TEST_F(TimeRushTest, AMinerBuysFifteenSecondsButNeverMoreThanAMinute) {
    // 20 seconds and the miner's 15 make 35, while 50 and 15 would make 65 and are cut to 60.
    for (const auto& [before, after] : {std::pair{20, 35}, {50, 60}}) {
        states().setMoney(3);
        resumeWith(before);
        tap(&miner());
        ASSERT_TRUE(tickUntil([this] { return miner().getState() == MINER_BACKWARD; }, 2));
        // On his way back the miner has not yet added his seconds; they come together with the
        // payment.
        EXPECT_LE(clock().remain_time - before, 1);
        ASSERT_TRUE(tickUntil([] { return states().getMoney() == 2; }, 0.3));
        EXPECT_EQ(clock().remain_time, after);
    }
}

TEST_F(TimeRushTest, ARescueGoesOnFromFiftyEightSecondsWithAMiner) {
    runOutOfTimeAndAnswer(true);
    // The rescue sets the clock back to 58, which shows as one second after the next tick. The
    // miner's 15 seconds then make 16.
    EXPECT_EQ(clock().total_time, 58);
    tick();
    EXPECT_EQ(bar().getTimeStr(), "0:01");
    ASSERT_TRUE(tickUntil([] { return states().getMoney() == 9; }, 2));
    EXPECT_EQ(clock().remain_time, 16);
    EXPECT_TRUE(game().isPlaying());
}

TEST_F(TimeRushTest, ARescueWaitsForAMinerWhoIsFetchingTheCart) {
    states().setMoney(0);
    resumeWith(2);
    ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 2));
    ASSERT_EQ(miner().getState(), MINER_WALK);
    states().setMoney(5);
    player.answerAskForHelp(true);
    // From 58 the clock would run out again within about a second. Ten seconds without another
    // question show that the rescue held until the miner's time came, and the money shows that he
    // was paid once.
    EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 10));
    EXPECT_EQ(states().getMoney(), 4);
}

TEST_F(TimeRushTest, TheFinaleSetsOffSpecialJewelsBeforeFireJewels) {
    saved = timeRushGameOn({"......w.", "........", "........", "RR......", "..R..*.."}, {3, 0});
    runOutOfTimeAndAnswer(false);
    tick();
    // A walk that finds no jewel of its colour is over at once, and then only the count tells that
    // the special jewel went off.
    EXPECT_TRUE(game().walk.isRunning() || states().getTrSpecialElimateCount() == 1);
    EXPECT_EQ(letterOf(jewelAt({7, 6})), 'w');
    EXPECT_FALSE(audio.musicPlaying);

    ASSERT_TRUE(waitForTheFinalesEnd(60));
    EXPECT_GE(states().getTrFireElimateCount(), 1);
    EXPECT_GE(states().getTrSpecialElimateCount(), 1);
    EXPECT_GE(score(), 100);
}

// A quarter of the finale's draws name a colour that the background lacks.
TEST_F(TimeRushTest, TheFinaleAlwaysReachesTheGameOverLayer) {
    int emptyWalks = 0;
    for (int round = 0; round < 24; ++round) {
        saved = timeRushGameOn({"*..y..*.", "..p....*"}, {round % 8, 0});
        runOutOfTimeAndAnswer(false);
        tick();
        // One tick into the finale, a special jewel is already counted only if its walk was empty.
        emptyWalks += states().getTrSpecialElimateCount();
        ASSERT_TRUE(waitForTheFinalesEnd(120)) << pictureOf(game().board);
        EXPECT_THAT(cellsOf("ybrgopw* "), IsEmpty());
        EXPECT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>() != nullptr; }, 4));
    }
    // Without an empty walk in any round, the test would have passed without trying the case it is
    // for.
    EXPECT_GT(emptyWalks, 0);
}

// The game has ended: a pause would save it as one to resume, and a touch would play it on.
TEST_F(TimeRushTest, TheFinaleTakesNoPauseAndNoMove) {
    saved = timeRushGameOn({"......w.", "........", "RR......", "..R....."});
    runOutOfTimeAndAnswer(false);
    ASSERT_EQ(game().getGameState(), GAME_STATE_GAME_OVER);
    // With the entry emptied here, a save made during the finale would show at the end.
    game().rules.savedGame.set("");
    for (int press = 0; press < 3; ++press) {
        tick(5);
        pressBack();
        tap(game().screen.pauseButton);
        player.swapByTaps(THE_MOVE);
    }
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
    EXPECT_EQ(game().rules.savedGame.get(), "");
    ASSERT_TRUE(waitForTheFinalesEnd(60));
    // The move would have lined these three up, so finding them in place shows that no swap was
    // taken.
    for (const Cell cell : {Cell{1, 0}, Cell{1, 1}, Cell{0, 2}})
        EXPECT_EQ(letterOf(jewelAt(cell)), 'R');
    EXPECT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>() != nullptr; }, 4));
}

// Earlier versions saved a game whose finale was paused, with its game-over flag set.
TEST_F(TimeRushTest, AnEndedGameSavedDuringItsFinaleEndsAfterAResume) {
    saved = timeRushGameOn({"*..w"});
    saved.isGameOver = true;
    saved.score = saved.lastScore = 300;
    resumeWith(0);
    EXPECT_EQ(bar().getProportion(), 0);
    EXPECT_EQ(game().getGameState(), GAME_STATE_GAME_OVER);
    ASSERT_TRUE(waitForTheFinalesEnd(60));
    EXPECT_THAT(cellsOf("*w"), IsEmpty());
    // The points of the finale come on top of the saved 300.
    EXPECT_GT(score(), 300);
    EXPECT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>() != nullptr; }, 4));
    EXPECT_EQ(game().rules.savedGame.get(), "");
}

// A glance away, as a desktop window that loses the keyboard, sends the game to the background. The
// finale holds there, with its entry as it stood, and plays on when the game is back: the result is
// that of the same game left alone, and the entry is raised to it.
TEST_F(TimeRushTest, TheFinaleHoldsInTheBackgroundAndPlaysOnWhenTheGameIsBack) {
    double finaleSeconds = 0;
    // Plays one finale, with or without a stay in the background, and sums up its result in a text
    // that can be compared with another run's.
    const auto playTheFinale = [&](double secondsBefore, double secondsAway) {
        saved = timeRushGameOn({"r.r.r.r.", ".r.r.r.r", "r.r.r.r.", ".r.r.r.r", ".*....*."});
        saved.score = saved.lastScore = 300;
        // With the scores cleared, the list can hold only the entry of this game.
        application().clearLocalScores(GAME_MODE_TIME_RUSH);
        states().setLastSubmitName("Ada");
        runOutOfTimeAndAnswer(false);
        // Seeding after the dialog is answered keeps draws made before the finale from shifting
        // those within it.
        srand48(7);
        if (secondsAway == 0) {
            // The run without a break also measures the finale, for the case below that leaves
            // shortly before its end.
            for (; game().ending.isFinalePlaying(); finaleSeconds += 1.0 / TICKS_PER_SECOND)
                tick();
        }
        tickSeconds(secondsBefore);
        if (secondsAway > 0) {
            const int shown = score();
            goToBackground();
            tickSeconds(secondsAway);
            EXPECT_EQ(score(), shown);
            EXPECT_TRUE(game().ending.isFinalePlaying());
            EXPECT_EQ(states().getScoreListTR(), fmt::format("{},Ada", shown));
            comeToForeground();
        }
        EXPECT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>() != nullptr; }, 60));
        // The entry written on leaving must have been raised to the final score, with no second
        // one beside it.
        EXPECT_EQ(states().getScoreListTR(), fmt::format("{},Ada", score()));
        EXPECT_EQ(application().getHeighScore(GAME_MODE_TIME_RUSH), score());
        return fmt::format("{} points, fire x {}, special x {}", score(),
                           states().getTrFireElimateCount(), states().getTrSpecialElimateCount());
    };
    const std::string alone = playTheFinale(0, 0);
    // The drawing holds 16 r and 2 *, so each of them is counted exactly once.
    EXPECT_THAT(alone, testing::EndsWith("fire x 16, special x 2"));
    ASSERT_GT(finaleSeconds, 3);
    const double oneTick = 1.0 / TICKS_PER_SECOND;
    // The cases leave before the first tick, one tick to either side of the same moment, and two
    // ticks before the end, where a step lost or taken twice would change the result.
    for (const auto& [before, away] : {std::pair{1.5, 2.5},
                                       {1.5 - oneTick, 2.5},
                                       {1.5 + oneTick, 2.5},
                                       {0.0, 2.5},
                                       {oneTick, 0.1},
                                       {1.0, 10.0},
                                       {3.0, 2.5},
                                       {finaleSeconds - 2 * oneTick, 2.5}}) {
        SCOPED_TRACE(fmt::format("away {} s after {} s of the finale", away, before));
        EXPECT_EQ(playTheFinale(before, away), alone);
    }
}

// A button looks pressed only when letting go of it will act. Once the finale has ended the game,
// the pause and hint buttons stay in view until the game-over layer comes, and take no press.
TEST_F(TimeRushTest, TheButtonsOfAnEndedGameDoNotLookPressed) {
    // Looks at the item's last child while the touch is held, then lets go, so a button that still
    // works also acts.
    const auto looksPressed = [this](const MenuItem* item) {
        const Point centre = item->toWorld(item->getContentSize().centre());
        touchDown(centre);
        const bool looked = item->getChildren().back()->isVisible();
        touchUp(centre);
        return looked;
    };
    saved = timeRushGameOn({"*..w"});
    resumeWith(2);
    tickSeconds(0.5);
    ASSERT_TRUE(game().isPlaying());
    // This shows that the check can see a pressed button at all, without which the refusals below
    // would prove little.
    EXPECT_TRUE(looksPressed(game().screen.hintButton));

    ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 2));
    player.answerAskForHelp(false);
    ASSERT_TRUE(waitForState(GAME_STATE_GAME_OVER, 60));
    // Half a second into the ended game the layer has not come yet, so the buttons are still in
    // reach.
    tickSeconds(0.5);
    ASSERT_EQ(findOnStage<KLVGameOverScene>(), nullptr);
    const int clicksBefore = countClicks(audio);
    for (const MenuItem* button : {game().screen.pauseButton, game().screen.hintButton}) {
        ASSERT_TRUE(isInWindow(*button));
        EXPECT_FALSE(looksPressed(button));
    }
    EXPECT_EQ(countClicks(audio), clicksBefore);
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
}

TEST_F(TimeRushTest, AnActionGameLeftDuringItsLevelChangeDoesNotHoldTheBoard) {
    // These flags belong to an action game but live in the states that both modes share. The move
    // must score in spite of them.
    states().setLevelUp(true);
    states().setLevelChange(true);
    player.resume(saved);
    swapAndScore(THE_MOVE);
}

TEST_F(TimeRushTest, AResumeKeepsTheClockAndTheCounts) {
    saved.froze_time = 3;
    saved.fireElimateCount = 7;
    saved.specialElimateCount = 2;
    resumeWith(30);
    // Read after the resume, as its ticks may have used some of the three seconds.
    const float owed = clock().froze_time;
    pauseAndReload();
    EXPECT_NEAR(clock().froze_time, owed, 0.02);
    // The freeze is still running, so the clock has not moved from its saved 29.5.
    EXPECT_EQ(clock().total_time, 29.5f);
    EXPECT_EQ(bar().getiCurTime(), 30);
    EXPECT_NEAR(bar().getProportion(), 30.5 / 60, 0.001);
    EXPECT_EQ(states().getTrFireElimateCount(), 7);
    EXPECT_EQ(states().getTrSpecialElimateCount(), 2);
}

// The stretch holds a miner's bonus, a colour walk with a blast and a watch, and a cascade.
TEST_F(TimeRushTest, AGameSavedAtAnyTickPlaysOn) {
    saved = timeRushGameOn({"......r.", "W.......", "R.......", "W*R.....", "W......."});
    giveWatch({2, 0});
    resumeWith(30);
    tap(&miner());
    player.swapByTaps({{1, 1}, {1, 2}});

    const std::vector<std::string> texts =
        saveAtEveryTick([this] { return states().getMoney() == 9 && player.isWaitingForMove(); });
    // Makes sure that the stretch did hold a cascade, so that some of the saved texts fall within
    // one.
    EXPECT_GT(game().scoring.comboCount, 0);
    for (const std::string& text : texts)
        ASSERT_NO_FATAL_FAILURE(expectPlaysOn(GAME_MODE_TIME_RUSH, text));
}

} // namespace
} // namespace kelvora
