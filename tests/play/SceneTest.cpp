/*
 * Plays whole games on the test stage, each test once for Action and once for Time Rush. A test
 * starts a game or resumes one from a drawing, moves the clock by ticks, taps or swaps, and then
 * compares the board, score, sounds and stored data with what it expects. Several tests send the
 * program to the background, relaunch it, or copy its data directory, to see what a player would
 * find afterwards. Scores, money and names live in shared settings, so tests that depend on them
 * set them first.
 */
#include "Classes/core/BuildSettings.h"
#include "Classes/core/ScoreList.h"
#include "Classes/core/Screens.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/menus/KLVMainScene.h"
#include "Classes/save/GameDataMananger.h"
#include "engine/app/View.h"
#include "engine/files/Files.h"
#include "tests/support/OnStage.h"
#include "tests/support/PlayTest.h"

#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The last string is row 0. Swapping cell 0,2 with 1,2 lifts the lone R beside the two in row 1
// and makes a line of three, which is the move that swapAndScore plays below.
const Drawing ONE_MOVE{"RR.", "..R"};

/// The files of the data directory at one moment, by name: what a program killed at that moment
/// leaves, since each save replaces a file whole.
using DiskState = std::map<std::string, std::string>;

// Subdirectories are skipped, and a file that cannot be read counts as empty. Two states are equal
// when they have the same file names with the same contents, which is how a change on disk is
// noticed later.
DiskState dataOnDisk() {
    DiskState state;
    for (const auto& entry : std::filesystem::directory_iterator(files::getWritableDirectory())) {
        if (entry.is_regular_file())
            state[entry.path().filename().string()] = files::read(entry.path()).value_or("");
    }
    return state;
}

/// A mode's result as the next launch after a kill would find it.
struct KeptResult {
    ScoreListText list;
    // Stays -1 when the store has no best score yet.
    int best = 0;
    /// The best that the game-over layer shows and keeps.
    int layersBest = 0;
    // Empty when there is no game to resume.
    std::string savedGame;
};

// Writes the state into a directory of its own and opens a second store on it, so the running
// program's store is neither read nor changed. The key names depend on the mode.
KeptResult keptAfterAKill(const DiskState& state, GAME_MODE mode) {
    // Declared before the store and therefore destroyed after it, so the directory outlasts the
    // store that was opened on it.
    const TemporaryDirectory copy;
    for (const auto& [name, content] : state)
        copy.write(name, content);
    const GameDataMananger store(copy.path(), buildSettings().archivePassword,
                                 application().getCurrentAppVersion());
    const bool action = mode == GAME_MODE_ACTION;
    // The values fill KeptResult in the order of its fields: list, best, layersBest, savedGame.
    // The defaults differ, -1 for the best score and 0 for the layer's, matching the values that a
    // first score starts from below.
    return {
        store.getStringForKey(action ? "game_state_scorelist_ac" : "game_state_scorelist_tr", ""),
        store.getIntegerForKey(action ? "game_state_bestscore_ac" : "game_state_bestscore_tr", -1),
        store.getIntegerForKey(action ? "game_best_score_action" : "game_best_score_timerush", 0),
        store.getStringForKey(action ? "game_action_restore_data" : "game_timerush_restore_data",
                              ""),
    };
}

// Adds to the two-mode fixture what these tests share: short ways to the miner and cart, and
// helpers that bring a game to its end. The helpers use ASSERT macros and so return void. A failed
// ASSERT leaves only the helper, and the test that called it goes on.
class SceneTest : public BothModesTest {
protected:
    // Both are looked up through game() at each call, because starting or relaunching replaces the
    // game and a kept pointer would belong to the former one.
    MinerSprite& miner() const { return *game().miners.minerSprite; }
    CartSprite& cart() const { return *game().miners.cartSprite; }

    /// What the time bar and the miner's sign show, in words.
    std::string barAndStock() const {
        const BarSprite& bar = *game().screen.timeBar;
        const Label& label = *findAll<Label>(game().screen.timeBar).front();
        // One string holds all three values, so two frames can be compared at once and a failure
        // prints what changed.
        return fmt::format("fill {:.1f}, label {}, miners {}", bar.barBoundBox().width,
                           label.isVisible() ? label.getText() : "hidden",
                           findAll<NumberImageSprite>(&miner()).front()->getNumber());
    }

    // Opens the rescue question directly instead of letting the time run out, answers No, and
    // returns when the finale is over. The game-over layer may still be to come, which several
    // tests make use of.
    void giveUp() {
        game().showAskForHelpPage();
        player.answerAskForHelp(false);
        ASSERT_EQ(game().getGameState(), GAME_STATE_GAME_OVER);
        ASSERT_TRUE(tickUntil([this] { return !game().ending.isFinalePlaying(); }, 1));
    }

    /// Resumes a game of those points on the drawing, and plays it until its time has run out:
    /// Action's bar is drained empty, and Time Rush has half a second left.
    void playOnUntilTimesUp(const Drawing& drawing, int points) {
        if (isAction()) {
            SavedActionGame saved = actionGameOn(drawing);
            const int half = Config::entryForLevel(config().getLevelUpScoreAction(), saved.level);
            saved.score = saved.lastScore = saved.currentLevelScore = points;
            // The level's entry from the configuration is added to the points here, so the saved
            // value follows the level of the game that actionGameOn made.
            saved.reduseScore = points + half;
            saved.barValue = 0;
            player.resume(saved);
        } else {
            SavedTimeRushGame saved = timeRushGameOn(drawing);
            saved.score = saved.lastScore = points;
            // The remaining time is a whole number, so half a second left is held as 1, while
            // total_time carries the fraction.
            saved.remain_time = 1;
            saved.total_time = TIME_RUSH_SECONDS - 0.5f;
            player.resume(saved);
        }
        ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 1));
    }

    // The list is a text of entries such as "500,Ada#499,Old", highest first. An empty text means
    // no entries.
    std::string scoreList() const {
        return isAction() ? states().getScoreListAC() : states().getScoreListTR();
    }
    // Reads the setting rather than the game on stage, so it also works after a relaunch, when no
    // game has been started.
    std::string savedGame() const {
        return isAction() ? states().getAcGameRestore() : states().getTrGameRestore();
    }
};

KELVORA_FOR_BOTH_MODES(SceneTest);

TEST_P(SceneTest, ANewGameIsDealtAndReadyAfterItsDelay) {
    player.start(GetParam());
    tick();
    EXPECT_THAT(boardFaults(game()), IsEmpty());
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
    EXPECT_EQ(application().getGameDelegate(), &game());
    EXPECT_EQ(states().getCurBackgroundMusic(), isAction() ? TRACK_GAME_2 : TRACK_GAME_1);

    // The game must still ignore a tap 2.4 s into Action or 0.9 s into Time Rush, and must accept
    // play 0.15 s later. The two waits enclose the end of each mode's delay, about 2.5 s and 1 s.
    tickSeconds(isAction() ? 2.4 : 0.9);
    player.tap({3, 3});
    EXPECT_EQ(jewelAt({3, 3}).getState(), JewelsStateIdle);
    EXPECT_EQ(score(), 0);
    tickSeconds(0.15);
    EXPECT_TRUE(game().isBoardInPlay());

    // Leaving the scene must also withdraw the game as delegate, or the application would go on
    // calling a game that is gone.
    show(make<Scene>());
    EXPECT_EQ(application().getGameDelegate(), nullptr);
}

// The first frame is the deal's, in which no step of play has yet run.
TEST_P(SceneTest, TheFirstFrameShowsTheModesOwnBarAndStock) {
    states().setMoney(7);
    player.start(GetParam());
    // Taken before any tick and compared again five ticks later. A bar or stock that was put right
    // only by the first step of play would show as a jump on the screen.
    const std::string firstFrame = barAndStock();
    EXPECT_THAT(firstFrame, HasSubstr(isAction() ? "label hidden" : "label 1:00"));
    EXPECT_THAT(firstFrame, HasSubstr("miners 7"));
    tick(5);
    EXPECT_EQ(firstFrame, barAndStock());
    EXPECT_FLOAT_EQ(game().screen.timeBar->getProportion(), isAction() ? 0.5f : 1);
}

TEST_P(SceneTest, DialogsFindTheirPicturesUploadedWhenTheyOpen) {
    // Swaps each texture for the variant that is drawn at this screen's pixel density, since that
    // is the one that has to be ready. The vector is passed by value, so the caller's list is
    // untouched.
    const auto drawnFrom = [](std::vector<Texture*> textures) {
        for (Texture*& texture : textures)
            texture = &texture->forDensity(View::shared().getPixelsPerPoint());
        return textures;
    };
    // A texture name of 0 means that the graphics library holds no picture for it yet.
    const auto uploaded = [](const std::vector<Texture*>& textures) {
        return std::ranges::all_of(textures,
                                   [](const Texture* texture) { return texture->getName() != 0; });
    };
    // The decoder keeps the clock of the wall, not of the game: frames are drawn, and time stands.
    const auto drawUntilUploaded = [&](const std::vector<Texture*>& textures) {
        // The limit of ten real seconds turns a picture that does not arrive into a failed
        // expectation instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!uploaded(textures) && std::chrono::steady_clock::now() < deadline) {
            draw();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return uploaded(textures);
    };
    player.start(GetParam());
    std::vector<Texture*> pauseAndRescue = SpriteFrameCache::shared().getTextures("pause.plist");
    pauseAndRescue.push_back(frameFor("askforhelp_btn_ok_normal")->texture);
    pauseAndRescue.push_back(frameFor("askforhelp_bg_desk_saveme")->texture);
    pauseAndRescue = drawnFrom(pauseAndRescue);
    // One texture from the list and the two pushed by hand make three. Without this check an empty
    // list would let the test pass with less to look at.
    ASSERT_THAT(pauseAndRescue, SizeIs(3));
    EXPECT_TRUE(drawUntilUploaded(pauseAndRescue)) << "before the game is paused";
    // Twelve seconds of play without the dialogs on show: pictures uploaded early must also still
    // be there when a dialog opens much later.
    for (int frame = 0; frame < 12 * TICKS_PER_SECOND; ++frame) {
        tick();
        draw();
    }
    EXPECT_TRUE(uploaded(pauseAndRescue)) << "after more than ten seconds out of view";

    game().showAskForHelpPage();
    // The question has to be on stage first, as it is during its wait that the game-over pictures
    // are expected to load.
    ASSERT_TRUE(tickUntil([] { return findOnStage<KLVAskForHelp>() != nullptr; }, 1));
    std::vector<Texture*> gameOver = SpriteFrameCache::shared().getTextures("game_over.plist");
    gameOver.push_back(frameFor("play_item_newrecord_big")->texture);
    gameOver = drawnFrom(gameOver);
    ASSERT_THAT(gameOver, SizeIs(3));
    EXPECT_TRUE(drawUntilUploaded(gameOver)) << "while the rescue waits";
}

TEST_P(SceneTest, APauseSavesTheGameAndSlidesTheScreenAway) {
    playOn(ONE_MOVE);
    // Emptied so that a text found later can only have been written by the pause.
    game().rules.savedGame.set("");
    const Point boardCorner = jewelAt({0, 0}).toWorld({});
    tap(game().screen.hintButton);
    tap(game().screen.pauseButton);
    // The back key and a trip to the background each ask for a pause too. With the game already
    // paused they must not stack a second layer, hence the count of one below.
    pressBack();
    goToBackground();
    comeToForeground();
    tickSeconds(0.6);
    EXPECT_THAT(findAll<KLVPauseScene>(&game()), SizeIs(1));
    EXPECT_NE(game().rules.savedGame.get(), "");
    // Row 0 is at the bottom, so row 7 is high up on the board. When even a point 80 above its
    // jewel's origin is under the screen's lower edge, the rows beneath it are out of view as
    // well.
    EXPECT_LT(jewelAt({7, 0}).toWorld({0, 80}).y, 0);
    EXPECT_FALSE(findOnStage<HintSprite>()->isShowing());

    player.closePauseDialog();
    tickSeconds(0.5);
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_EQ(jewelAt({0, 0}).toWorld({}), boardCorner);
    // A scoring swap shows that the board takes input again, not just that it is back in its
    // place.
    swapAndScore({{0, 2}, {1, 2}});
}

// The system may end the program in the background, and closing the window ends it there too. Until
// it is answered, the question leaves the game in progress.
TEST_P(SceneTest, AGameWaitingOnTheRescueQuestionIsKeptAndAsksAgainOnResume) {
    // The three moments are the opening of the question, its middle, and shortly before the
    // countdown ends. The state is checked after the wait, to be sure that the question is still
    // open.
    for (const double secondsAsked : {0.0, 3.0, 9.5}) {
        SCOPED_TRACE(fmt::format("{} s into the question", secondsAsked));
        // Set again in each round, because the Yes at the end of the round spends one miner.
        states().setMoney(3);
        playOnUntilTimesUp(ONE_MOVE, 500);
        const std::string board = pictureOf(game().board);
        game().rules.savedGame.set(""); // as after a game that was never paused
        tickSeconds(secondsAsked);
        ASSERT_EQ(game().getGameState(), GAME_STATE_ASK_FOR_HELP);
        goToBackground();
        relaunch();
        // No entry may be made yet: the player can still say Yes after the relaunch, and the game
        // would then be listed before it was over.
        EXPECT_EQ(scoreList(), "");
        ASSERT_NE(savedGame(), "");

        player.start(GetParam());
        ASSERT_TRUE(waitForState(GAME_STATE_ASK_FOR_HELP, 1));
        EXPECT_EQ(score(), 500);
        EXPECT_EQ(pictureOf(game().board), board);
        EXPECT_EQ(states().getMoney(), 3);
        player.answerAskForHelp(true);
        EXPECT_TRUE(tickUntil([] { return states().getMoney() == 2; }, 3));
        // Waiting a further second shows that the rescue gave the game time to go on, and that it
        // was paid for once: 3 miners become 2 and stay 2.
        EXPECT_FALSE(waitForState(GAME_STATE_ASK_FOR_HELP, 1));
        EXPECT_EQ(states().getMoney(), 2);
    }
}

TEST_P(SceneTest, GoingToTheBackgroundBeforeTheFirstFrameDealsTheBoard) {
    states().setGameMode(GetParam());
    // The scene is put on stage by hand and no tick follows, so the pause arrives while the board
    // has not been dealt. The saved text must hold a full board even then, which expectPlaysOn
    // checks by resuming it.
    Director::shared().replaceScene(screens::makeGame());
    goToBackground();
    comeToForeground();
    tick(2);
    EXPECT_EQ(game().getGameState(), GAME_STATE_PAUSED);
    player.closePauseDialog();
    EXPECT_THAT(boardFaults(game()), IsEmpty());
    expectPlaysOn(GetParam(), game().rules.savedGame.get());
}

TEST_P(SceneTest, SavingLeavesARefusedSwapAloneAndInItsCells) {
    playOn(ONE_MOVE);
    const std::string before = pictureOf(game().board);
    // This swap makes no line, so the jewels turn back. Three ticks later they are still on their
    // way, and the back key saves at that moment. The text must show the board as it was before
    // the swap, and saving must not move the jewels on the screen.
    player.swapByTaps({{5, 5}, {5, 6}});
    tick(3);
    pressBack();
    EXPECT_EQ(ownCell(jewelAt({5, 5})), (Cell{5, 5}));
    player.start(GetParam());
    EXPECT_EQ(pictureOf(game().board), before);
}

TEST_P(SceneTest, AWalkIsTakenBackByAResume) {
    playOn({"*R...R.R"}, {}, [](SavedGame& saved) { saved.score = saved.lastScore = 1000; });
    const std::string before = pictureOf(game().board);
    player.swapByTaps({{0, 0}, {0, 1}});
    // Pauses as soon as the first 40 points have been added to 1000. The resume has to return both
    // the score and the board, or the player would keep the points and could make the same swap
    // again.
    ASSERT_TRUE(tickUntil([this] { return score() == 1040; }, 1));
    pauseAndReload();
    EXPECT_EQ(score(), 1000);
    EXPECT_EQ(pictureOf(game().board), before);
    EXPECT_FALSE(game().scoring.isContinueFrozen);
}

// A run's points are in the saved score from the tick it scores, while its jewels take a moment to
// shrink away and be refilled. The whites leave a move, so that no reshuffle scores.
TEST_P(SceneTest, ARunPausedAsItVanishesScoresOnce) {
    // The bottom two rows hold the scoring move. In row 4 the whites at columns 4, 5 and 7 still
    // offer a swap of columns 6 and 7, and the run clears columns 0 to 2, so it does not disturb
    // them.
    playOn({"....WW.W", "........", "........", "RR......", "..R....."}, {},
           [](SavedGame& saved) { saved.score = saved.lastScore = 1000; });
    swapAndScore({{0, 2}, {1, 2}});
    // Three jewels at 10 points each take 1000 to 1030.
    ASSERT_EQ(score(), 1030);
    const std::vector<std::string> texts =
        saveAtEveryTick([this] { return player.isWaitingForMove(); });
    // Enough texts to be sure that the moments in between are covered, and not just the first and
    // the last.
    ASSERT_GT(texts.size(), 8u);
    for (std::size_t pause = 0; pause < texts.size(); ++pause) {
        SCOPED_TRACE(testing::Message() << "paused " << pause << " ticks after the run scored");
        player.resume(GetParam(), texts[pause]);
        ASSERT_TRUE(player.waitForRest(5)) << pictureOf(game().board);
        // A text that held the new score together with the old run would score the run again and
        // give 1060.
        EXPECT_EQ(score(), 1030);
        EXPECT_THAT(cellsOf("R"), IsEmpty());
    }
}

// Lines of special jewels match once like any other, and the special jewels that they leave are
// used up, so even a board full of them comes to rest and lets the player in within the time that
// expectPlaysOn gives it.
TEST_P(SceneTest, ABoardFullOfSpecialJewelsComesToRestAndPlaysOn) {
    const Drawing specials(BOARD_VISIBLE_ROWS, "********");
    expectPlaysOn(GetParam(), isAction() ? actionGameOn(specials).toString()
                                         : timeRushGameOn(specials).toString());
}

// Special jewels are carried from level to level, and a player who keeps them apart can gather
// many.
TEST_P(SceneTest, ABoardOfManySpecialJewelsKeptApartPlaysOn) {
    // The pairs shift by two columns after every second row, so no three stand in a line and
    // nothing matches by itself. That makes 26 special jewels: six rows of four and one of two.
    const Drawing specials{"**..**..", "**..**..", "..**..**", "..**..**",
                           "**..**..", "**..**..", "..**....", "........"};
    expectPlaysOn(GetParam(), isAction() ? actionGameOn(specials).toString()
                                         : timeRushGameOn(specials).toString());
}

TEST_P(SceneTest, ADamagedSavedGameGivesWayToANewOne) {
    player.resume(GetParam(), "#0-0-1-0-0,#1,1#500#");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("damaged")));
    // The damaged text is dropped as well, so the next start does not stumble over it again.
    EXPECT_EQ(game().rules.savedGame.get(), "");
    EXPECT_THAT(boardFaults(game()), IsEmpty());
    EXPECT_EQ(score(), 0);
}

TEST_P(SceneTest, TheMusicButtonShowsTheSetting) {
    states().setIsMusics(false);
    playOn(ONE_MOVE);
    MenuItem* button = game().screen.musicButton;
    // The button is selected while music is off, the reverse of the setting.
    EXPECT_TRUE(button->isSelected());
    EXPECT_FALSE(audio.musicPlaying);
    for (const bool on : {true, false}) {
        tap(button);
        EXPECT_EQ(states().getIsMusics(), on);
        EXPECT_EQ(audio.musicPlaying, on);
        EXPECT_EQ(button->isSelected(), !on);
    }
}

TEST_P(SceneTest, TheShopButtonIsThereWhileGoodsWait) {
    playOn(ONE_MOVE);
    // With 3 goods the tap opens the shop. With 0 the same tap must do nothing, so the count of
    // calls stays at one, and the label keeps the last number that it showed.
    for (const int goods : {3, 0}) {
        reportGoodsItems(goods);
        tick(2);
        tap(game().screen.shopButton);
        EXPECT_THAT(activity.callsOf("openCoinCarAct"), SizeIs(1));
    }
    EXPECT_EQ(game().screen.goodsLabel->getText(), "3");
}

TEST_P(SceneTest, AnEmptyStockBringsTheCartUntilMinersAreBought) {
    states().setMoney(0);
    playOn(ONE_MOVE);
    // With no miners left the cart comes in by itself, and it must have reached its end position
    // by the time the miner stands by.
    ASSERT_TRUE(tickUntil([this] { return cart().getState() == CART_MOVING; }, 2.7));
    ASSERT_TRUE(tickUntil([this] { return miner().getState() == MINER_STANDBY; }, 3.2));
    EXPECT_EQ(cart().getPosition().x, itemPosition("pos_play_cart_move_end").x);

    // Without stock a tap on the miner starts no work. The tap on the cart is what pauses the game
    // and asks for the purchase, once.
    tap(&miner());
    EXPECT_EQ(miner().getState(), MINER_HEAD);
    EXPECT_EQ(cart().getState(), CART_ON);
    tap(&cart());
    EXPECT_EQ(game().getGameState(), GAME_STATE_PAUSED);
    EXPECT_THAT(activity.callsOf("buyChips"), SizeIs(1));

    // The purchase is reported while the game is still paused. After a single tick of play the
    // stock must read 5 and the cart must be beyond the right edge.
    reportPurchase(5);
    player.closePauseDialog();
    tick();
    EXPECT_EQ(miner().getMinerCount(), 5);
    EXPECT_GE(cart().getBoundingBox().x, winSize().width);
}

TEST_P(SceneTest, AResumedBonusIsNotOwedWhenTheLastMinerWasSpentElsewhere) {
    states().setMoney(0);
    // The saved game still owes a miner for its bonus, but the stock has fallen to 0 in the
    // meantime. The debt must be dropped, and the money must stay at 0 rather than go below it.
    playOn(ONE_MOVE, {}, [](SavedGame& saved) {
        saved.minerBonusPending = 0.25f;
        saved.isMinerSpendPending = true;
    });
    ASSERT_TRUE(tickUntil([this] { return !game().miners.isMinerSpendPending; }));
    EXPECT_EQ(states().getMoney(), 0);
}

TEST_P(SceneTest, TheScoreStopsWhereItCanStillBeSaved) {
    // One point below the limit, a run worth 30 would go past it. The score has to stop at
    // HIGHEST_SCORE, and the reload shows that the saved text is still accepted there.
    playOn(ONE_MOVE, {},
           [](SavedGame& saved) { saved.score = saved.lastScore = HIGHEST_SCORE - 1; });
    swapAndScore({{0, 2}, {1, 2}});
    pauseAndReload();
    EXPECT_EQ(score(), HIGHEST_SCORE);
}

TEST_P(SceneTest, ASquareOfOneColourGoesOffOnlyOnce) {
    // Each of the nine jewels belongs to a row and a column of the same colour, so two lines claim
    // it at once.
    playOn(Drawing(3, "RRR"), {2, 2});
    ASSERT_TRUE(tickUntil([this] { return cellsOf("r").size() == 9; }, 1));
    EXPECT_TRUE(tickUntil([this] { return cellsOf("r").empty(); }, 1)) << pictureOf(game().board);
}

TEST_P(SceneTest, ANewRecordIsShownBeforeTheGameOverLayer) {
    application().saveScore(499, GetParam(), "Ada");
    playOn(ONE_MOVE, {}, [](SavedGame& saved) { saved.score = saved.lastScore = 500; });
    giveUp();
    tick();
    EXPECT_EQ(game().rules.savedGame.get(), "");

    // A marker in place of the cleared game. If it is still there when the layer opens, the game
    // was cleared at its end and not a second time.
    game().rules.savedGame.set("not cleared again");
    // The layer is absent after 3.1 s and present after 4.1 s, which leaves the new record its
    // time on the screen.
    tickSeconds(3.1);
    EXPECT_EQ(findOnStage<KLVGameOverScene>(), nullptr);
    tickSeconds(1);
    EXPECT_THAT(findAll<KLVGameOverScene>(&game()), SizeIs(1));
    EXPECT_EQ(game().rules.savedGame.get(), "not cleared again");
    EXPECT_EQ(timesPlayed("music_new_record"), 1);
    EXPECT_EQ(timesPlayed("music_time_up"), 0);
}

// From its end on a game can no longer be resumed, and the system may end the program in the
// background, or the window be closed, before the game-over layer has come to enter the score.
TEST_P(SceneTest, AGameEndedBeforeTheLayerKeepsItsScoreAndRecordInTheBackground) {
    const struct {
        // The score already on the list, under the name "Old". The game itself ends with 500
        // points, so 499 is beaten and 500 is equalled.
        int best;
        // The name last entered. When it is empty the entry is made as "Player1", and the
        // remembered name stays empty.
        std::string lastName;
        // Each value is less than the 3.1 s for which the layer stays away after a new record.
        double secondsAfterTheEnd;
        // Of two equal scores the earlier entry stays in front, as the last case shows.
        std::string expected;
    } cases[]{
        {499, "Ada", 0, "500,Ada#499,Old"},
        {499, "Ada", 1, "500,Ada#499,Old"},
        {499, "", 2.5, "500,Player1#499,Old"},
        {500, "Ada", 0, "500,Old#500,Ada"},
    };
    for (const auto& [best, lastName, seconds, expected] : cases) {
        SCOPED_TRACE(fmt::format("{} after {} s", expected, seconds));
        // The cases share one set of records, so what the round before has left is removed first.
        isAction() ? states().setBestScoreAction(-1) : states().setBestScoreTimerush(-1);
        application().clearLocalScores(GetParam());
        application().saveScore(best, GetParam(), "Old");
        states().setLastSubmitName(lastName);
        playOn(ONE_MOVE, {}, [](SavedGame& saved) { saved.score = saved.lastScore = 500; });
        giveUp();
        tickSeconds(seconds);
        // Makes sure that the entry found later was not made by the layer.
        ASSERT_EQ(findOnStage<KLVGameOverScene>(), nullptr);
        goToBackground();
        relaunch();
        EXPECT_EQ(isAction() ? states().getScoreListAC() : states().getScoreListTR(), expected);
        EXPECT_EQ(application().getHeighScore(GetParam()), 500);
        EXPECT_EQ(isAction() ? states().getAcGameRestore() : states().getTrGameRestore(), "");
        EXPECT_EQ(application().getLastSubmitName(GetParam()), lastName);
    }
}

// No, or the countdown's running out, decides the game's end. Time Rush then sets off what is left
// on the board, one jewel after another, before it tells the result; Action tells it at once. From
// that moment the score on show is what the program keeps, whenever it goes to the background or
// is ended.
TEST_P(SceneTest, AGameKeepsTheScoreOnShowFromTheMomentItsEndIsDecided) {
    // The jewels stand in a chequered pattern, so none of them form a line and all are still there
    // when the game ends.
    const Drawing leftovers{"r.r.r.r.", ".r.r.r.r", "r.r.r.r.", ".r.r.r.r", "*.r.r.r."};
    // Clears the mode's records, plays until the time is up, and ends the game by No or by letting
    // the countdown run out. The wait that follows must end before the layer comes.
    const auto endAndWait = [&](double seconds, bool byCountdown = false) {
        isAction() ? states().setBestScoreAction(-1) : states().setBestScoreTimerush(-1);
        application().clearLocalScores(GetParam());
        states().setLastSubmitName("Ada");
        playOnUntilTimesUp(leftovers, 500);
        if (byCountdown)
            ASSERT_TRUE(waitForState(GAME_STATE_GAME_OVER, 12));
        else
            player.answerAskForHelp(false);
        tickSeconds(seconds);
        ASSERT_EQ(findOnStage<KLVGameOverScene>(), nullptr);
    };
    // The first pair is written out because the type of the whole list is deduced from it.
    for (const auto& [seconds, byCountdown] :
         {std::pair{0.0, false}, {0.5, false}, {1.0, false}, {2.5, false}, {0.0, true}}) {
        SCOPED_TRACE(
            fmt::format("ended {} s after {}", seconds, byCountdown ? "the countdown" : "No"));
        endAndWait(seconds, byCountdown);
        // Read directly before the program goes to the background. In Time Rush the finale may
        // have raised the score during the wait, and the list must hold this raised score and not
        // the one at the decision.
        const int shown = score();
        goToBackground();
        relaunch();
        EXPECT_EQ(scoreList(), fmt::format("{},Ada", shown));
        EXPECT_EQ(application().getHeighScore(GetParam()), shown);
        EXPECT_EQ(savedGame(), "");
    }
    // Here the program lives on, so the entry made in the background must be raised and renamed by
    // the layer and not joined by a second one.
    for (const double seconds : {0.0, 1.0}) {
        SCOPED_TRACE(fmt::format("back {} s after the answer", seconds));
        endAndWait(seconds);
        const int shown = score();
        goToBackground();
        comeToForeground();
        ASSERT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>(); }, 60));
        EXPECT_EQ(savedGame(), "");
        const int final = score();
        // The finale goes on after the return and may add points, so the last score can be higher
        // than the one shown before.
        EXPECT_GE(final, shown);
        tickSeconds(0.6);
        tap(findOnStage<TextField>());
        Keyboard::shared().type("x");
        tap(findSceneButton("gameoverScene.scnb", "btnMenuPressed"));
        tick();
        EXPECT_EQ(scoreList(), fmt::format("{},Adax", final));
        EXPECT_EQ(application().getHeighScore(GetParam()), final);
    }
}

// From the moment that No, or the countdown, decides the end, the result is on disk whatever ends
// the program: its entry, once, under the name that the layer offers and raised as the finale adds
// points; the best score with it; and no game to resume. A kill leaves the files as they stand, so
// each state that the data directory goes through from the decision to the layer's way out is
// opened as the next launch would open it.
TEST_P(SceneTest, AKillAtAnyMomentFromTheDecisionLeavesTheResultOnceWithTheBest) {
    // Like the drawing in the test above, but with two '*' in the bottom row for the finale to set
    // off.
    const Drawing leftovers{"r.r.r.r.", ".r.r.r.r", "r.r.r.r.", ".r.r.r.r", ".*....*."};
    // A full list of ten. A score of 500 would come after 2300, at place 10 when counted from 0,
    // and so gets no entry.
    const std::string higherTen =
        "9000,a#8000,b#7000,c#6000,d#5000,e#4000,f#3000,g#2500,h#2400,i#2300,j";
    const struct {
        // The list as it stands before the game.
        std::string before;
        // Kept apart from the list, so it can be higher than anything on it, as after the list was
        // cleared.
        int best;
        /// Earlier versions wrote it only as the layer came.
        int layersBest;
        // Names the case in the trace when an expectation fails.
        std::string what;
    } cases[]{
        {"", -1, 0, "the first score"},
        {"300,Old#200,Bo", 300, 300, "a new record"},
        {"3000,Old#100,Bo", 3000, 3000, "a best already higher"},
        {"3000,Old#100,Bo", 3000, 0, "a best already higher, not yet kept by the layer"},
        {"", 5000, 5000, "a best above a cleared list"},
        {higherTen, 9000, 9000, "a score that does not make the list"},
    };
    for (const auto& [before, best, layersBest, what] : cases) {
        SCOPED_TRACE(what);
        isAction() ? states().setScoreListAC(before) : states().setScoreListTR(before);
        isAction() ? states().setBestScoreAction(best) : states().setBestScoreTimerush(best);
        isAction() ? states().setAcBestScore(layersBest) : states().setTrBestScore(layersBest);
        states().setLastSubmitName("Ada");
        playOnUntilTimesUp(leftovers, 500);
        // Up to the answer there is a game to resume. This shows that the empty value expected
        // below comes from the decision.
        ASSERT_NE(savedGame(), "");

        player.answerAskForHelp(false);
        const int decided = score();
        // The first state is taken right after the answer with no tick in between, so the result
        // has to be written during the answer itself. It also keeps the vector from being empty,
        // which back() relies on.
        std::vector<DiskState> moments{dataOnDisk()};
        // Adds a state only when a file has changed since the one before, so hundreds of quiet
        // frames cost nothing to check.
        const auto keepMoment = [&moments] {
            if (DiskState now = dataOnDisk(); now != moments.back())
                moments.push_back(std::move(now));
        };
        for (int frame = 0; frame < 60 * TICKS_PER_SECOND && !findOnStage<KLVGameOverScene>();
             ++frame) {
            tick();
            keepMoment();
        }
        ASSERT_NE(findOnStage<KLVGameOverScene>(), nullptr);
        const int final = score();
        // One more second covers what the layer writes as it opens, before the name is touched.
        for (int frame = 0; frame < TICKS_PER_SECOND; ++frame) {
            tick();
            keepMoment();
        }
        // The added letter turns "Ada" into "Adax", which tells the state after the way out from
        // those before it.
        tap(findOnStage<TextField>());
        Keyboard::shared().type("x");
        tap(findSceneButton("gameoverScene.scnb", "btnMenuPressed"));
        tick();
        keepMoment();
        ASSERT_NE(findOnStage<KLVMainScene>(), nullptr);
        if (!isAction()) {
            EXPECT_GT(final, decided) << "the finale adds points";
        }

        // The score of our entry in the state last looked at. From state to state it may rise but
        // not fall, beginning with the score at the decision.
        int entered = decided;
        for (std::size_t moment = 0; moment < moments.size(); ++moment) {
            SCOPED_TRACE(fmt::format("state {} of {}", moment + 1, moments.size()));
            const KeptResult kept = keptAfterAKill(moments[moment], GetParam());
            const bool last = moment + 1 == moments.size();
            EXPECT_EQ(kept.savedGame, "");
            std::vector<ScoreInfoItem> ours = readScoreList(kept.list);
            // Keeps our own entries, both "Ada" and "Adax". The names in the lists beforehand do
            // not begin that way.
            std::erase_if(
                ours, [](const ScoreInfoItem& entry) { return !entry.name.starts_with("Ada"); });
            // Two entries would mean that a later write added one instead of raising the one
            // already there.
            ASSERT_LE(ours.size(), 1u) << kept.list;
            if (ours.empty()) {
                // Having no entry is right only when the score falls outside the ten places, and
                // then the list must be exactly as before.
                EXPECT_GE(placeInScoreList(before, entered), 10u) << "no entry: " << kept.list;
                EXPECT_EQ(kept.list, before);
            } else {
                EXPECT_GE(ours[0].score, entered) << "the entry went down";
                entered = ours[0].score;
                EXPECT_LE(entered, final);
                EXPECT_EQ(ours[0].name, last ? "Adax" : "Ada");
                // The expected list is built afresh from the one before the game, so a lost or
                // altered entry of another player is noticed too.
                EXPECT_EQ(kept.list, addToScoreList(before, entered, ours[0].name));
            }
            // For example, a best of 300 gives way to our 500, while a best of 5000 stays although
            // the list was empty.
            EXPECT_EQ(kept.best, std::max(best, entered));
            // The two records must agree in each state, including the case where the layer's one
            // began at 0.
            EXPECT_EQ(kept.layersBest, kept.best);
            if (last) {
                EXPECT_EQ(entered, final);
            }
        }
    }
}

TEST_P(SceneTest, TheLayerRenamesTheEntryMadeBeforeItCame) {
    application().saveScore(499, GetParam(), "Old");
    states().setLastSubmitName("Ada");
    playOn(ONE_MOVE, {}, [](SavedGame& saved) { saved.score = saved.lastScore = 500; });
    giveUp();
    // Two trips to the background before the layer comes. The second finds the entry already made
    // and must not add another.
    for (int time = 0; time < 2; ++time) {
        tickSeconds(1);
        goToBackground();
        comeToForeground();
    }
    ASSERT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>(); }, 2));
    tickSeconds(0.6);
    EXPECT_EQ(findOnStage<TextField>()->getText(), "Ada");
    tap(findOnStage<TextField>());
    Keyboard::shared().type("x");
    // Leaving in the middle of typing must lose neither the text nor the keyboard's hold on the
    // field: the "y" typed afterwards joins "Adax".
    goToBackground();
    comeToForeground();
    Keyboard::shared().type("y");
    tap(findSceneButton("gameoverScene.scnb", "btnMenuPressed"));
    tick();
    ASSERT_NE(findOnStage<KLVMainScene>(), nullptr);
    EXPECT_EQ(isAction() ? states().getScoreListAC() : states().getScoreListTR(),
              "500,Adaxy#499,Old");
    EXPECT_EQ(application().getLastSubmitName(GetParam()), "Adaxy");
}

TEST_P(SceneTest, EquallingTheBestScoreIsNoRecord) {
    application().saveScore(500, GetParam(), "Ada");
    playOn(ONE_MOVE, {}, [](SavedGame& saved) { saved.score = saved.lastScore = 500; });
    giveUp();
    tick();
    // With no record to celebrate, the layer is there after a single tick.
    EXPECT_NE(findOnStage<KLVGameOverScene>(), nullptr);
    EXPECT_EQ(timesPlayed("music_time_up"), 1);
    EXPECT_FALSE(audio.musicPlaying);
    // The back key must not open the pause layer once the game is over.
    pressBack();
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
}

// The layer has what its ways out draw first decoded and uploaded while the result is read.
TEST_P(SceneTest, TheWaysOutOfTheGameOverLayerFindTheirPicturesUploaded) {
    // Ends the game and waits for the layer, then draws two more seconds as a player would read.
    // It works in drawn frames instead of bare ticks, because pictures are uploaded while drawing.
    const auto readTheResult = [this] {
        giveUp();
        for (int frame = 0; frame < 5 * TICKS_PER_SECOND && !findOnStage<KLVGameOverScene>();
             ++frame)
            playDrawnFrames(1);
        playDrawnFrames(2 * TICKS_PER_SECOND);
        EXPECT_TRUE(drawUntilPrefetched());
        // Held by a Ref, as the buttons pressed below replace the scene that the layer belongs to.
        return Ref<KLVGameOverScene>(findOnStage<KLVGameOverScene>());
    };
    player.start(GetParam());
    Ref<KLVGameOverScene> layer = readTheResult();
    ASSERT_NE(layer, nullptr);
    layer->btnRestartPressed(nullptr);
    tick();
    ASSERT_NE(findOnStage<PlayScene>(), nullptr);
    // Counted one tick after the change of scene: a sprite still waiting here would be a gap in
    // the first picture that the player sees.
    EXPECT_EQ(spritesAwaitingPictures(game()), 0);

    // The restarted game is ended in the same way, so the second way out is tried from a layer of
    // its own.
    layer = readTheResult();
    ASSERT_NE(layer, nullptr);
    layer->btnMenuPressed(nullptr);
    tick();
    const KLVMainScene* menu = findOnStage<KLVMainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(spritesAwaitingPictures(*menu), 0);
}

// Besides making good moves, the player taps and drags anywhere at any moment.
TEST_P(SceneTest, ACarelessPlayerCannotBreakTheBoard) {
    // Each rescue below costs a miner, and four minutes of play can need many.
    states().setMoney(1000);
    player.start(GetParam());
    // Seeded by default, so each run draws the same numbers and a failure comes back in the same
    // frame.
    std::minstd_rand random;
    const auto anyCell = [&random] { return VISIBLE_CELLS[random() % VISIBLE_CELLS.size()]; };
    for (int frame = 0; frame < 240 * TICKS_PER_SECOND; ++frame) {
        if (game().getGameState() == GAME_STATE_ASK_FOR_HELP)
            player.answerAskForHelp(true);
        // About one frame in 40 drags between two arbitrary cells, which may be far apart or the
        // same one. Of the others, about one in four tries a real move, so the game also makes
        // progress.
        if (random() % 40 == 0)
            player.swapByDrag({anyCell(), anyCell()});
        else if (random() % 4 == 0)
            player.tryMove(random());
        tick();
        // Checked after each tick and stopped at the first fault, so the frame that is reported is
        // the one that broke the board.
        ASSERT_THAT(boardFaults(game()), IsEmpty()) << "in frame " << frame;
    }
    EXPECT_GT(score(), 5000);
    // The loop may end with the question open, and the board could not come to rest until it is
    // answered.
    if (game().getGameState() == GAME_STATE_ASK_FOR_HELP)
        player.answerAskForHelp(true);
    EXPECT_TRUE(player.waitForRest());
    // Time for the last effects to end. Tips and lightning must have removed themselves by then,
    // or they would pile up during a long game.
    tickSeconds(2.5);
    EXPECT_THAT(findAll<TipsSprite>(&game()), IsEmpty());
    EXPECT_THAT(game().screen.lightningBatchNode->getChildren(), IsEmpty());
}

} // namespace
} // namespace kelvora
