/*
 * Drives the whole game through a fixture that launches, ticks, backgrounds and quits it, then
 * checks layout, pausing, music, saved values and purchases. Tests act through calls such as
 * reportPurchase() and goToBackground() and read the outcome from states(), application() and the
 * recorded audio and activity. A purchase only takes effect once posted work runs, so a tick, a
 * launch or runPostedWork() has to come between reporting and checking. relaunch() ends one run
 * and starts the next on the same save, which is how the tests tell stored values from those held
 * in memory.
 */
#include "Classes/core/BuildSettings.h"
#include "Classes/save/GameDataMananger.h"
#include "Classes/save/GameDataOperate.h"
#include "engine/app/EngineThread.h"
#include "engine/app/Notifications.h"
#include "engine/app/View.h"
#include "tests/support/GameTest.h"

#include <climits>
#include <thread>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using ApplicationTest = GameTest;

struct CountingDelegate final : KLVGameDelegate {
    // Reads the state during the call, so a recorded GAME_STATE_PAUSED shows that the state had
    // already changed when the scene was told.
    void KLVGamePaused(Object*) override { statesSeen.push_back(states().getGamePlayState()); }

    std::vector<GAME_STATE> statesSeen;
};

// The design width stays 640 and the height follows the frame's shape, but never below 960. For
// 480 by 800, 800 * 640 / 480 gives 1066 with the fraction dropped, the offset is the 106 above
// 960, and the ground rises by half of that, from 135 to 188. A frame with a zero side falls back
// to 960.
TEST_F(ApplicationTest, LaysOutForTheFrame) {
    const struct {
        Size frame;
        float height;
        int offset;
        float groundY;
    } cases[] = {
        {{640, 960}, 960, 0, 135},
        {{320, 480}, 960, 0, 135},
        {{768, 1024}, 960, 0, 135},
        {{1920, 1080}, 960, 0, 135},
        {{480, 800}, 1066, 106, 188},
        {{800, 1280}, 1024, 64, 167},
        {{720, 1280}, 1137, 177, 223},
        {{480, 854}, 1138, 178, 224},
        {{1080, 2160}, 1280, 320, 295},
        {{0, 960}, 960, 0, 135},
        {{0, 0}, 960, 0, 135},
        // Where dividing in single precision would come out one point higher.
        {{640, 1136}, 1135, 175, 222},
        {{320, 568}, 1135, 175, 222},
        {{400, 650}, 1039, 79, 174},
        {{480, 780}, 1039, 79, 174},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::PrintToString(expected.frame));
        launch(expected.frame);
        EXPECT_EQ(winSize(), (Size{640, expected.height}));
        EXPECT_EQ(ANDROID_POS_OFFSET_Y, expected.offset);
        EXPECT_EQ(config().getGroundRect(), (Rect{0, expected.groundY, 640, 640}));
        // The cell centre is the same for every frame, so the board does not move with the offset.
        EXPECT_EQ(cellCentre(1, 2), (Point{200, 255}));
        // Without this the next launch() would count as a new surface for the running game and
        // keep the old layout.
        quit();
    }
}

TEST_F(ApplicationTest, TheAdBannerLeavesTheBottomEdgeOnlyInAWindow568High) {
    launch();
    // The neighbours 567 and 569 pin the test to exactly 568; a range check would change one of
    // them.
    for (const float height : {567.0f, 568.0f, 569.0f}) {
        View::shared().setDesignSize({320, height});
        showAdBanner();
    }
    EXPECT_THAT(activity.callsOf("setADStates"),
                ElementsAre("setADStates(3)", "setADStates(2)", "setADStates(3)"));
}

TEST_F(ApplicationTest, ANewSurfaceDoesNotLaunchAgain) {
    int notified = 0;
    NotificationObserver observer;
    observer.observe(EVENT_COME_TO_FOREGROUND, [&] { ++notified; });
    launch();
    tick();
    const Node* scene = Director::shared().getRunningScene();
    // Two null pointers would compare equal, so the scene comparison at the end means something
    // only if a scene exists here.
    ASSERT_NE(scene, nullptr);

    // A fresh launch with this frame would give a height of 1137; the size has to stay 960 because
    // the game is already running.
    launch({720, 1280});
    tick();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(states().getPlayCount(), 1);
    EXPECT_EQ(winSize(), (Size{640, 960}));
    EXPECT_EQ(Director::shared().getRunningScene(), scene);
}

// A game on the rescue question is left on it, and its scene is told so that it saves the game.
TEST_F(ApplicationTest, TheBackgroundPausesOnlyAGameInPlayAndTellsOneOnTheQuestion) {
    launch();
    CountingDelegate scene;
    application().setGameDelegate(&scene);
    for (const GAME_STATE state : {GAME_STATE_START, GAME_STATE_PLAYING, GAME_STATE_PAUSED,
                                   GAME_STATE_ASK_FOR_HELP, GAME_STATE_GAME_OVER}) {
        states().setGamePlayState(state);
        goToBackground();
        EXPECT_TRUE(Director::shared().isPaused());
        EXPECT_FALSE(Director::shared().isDrawing());
        comeToForeground();
        EXPECT_FALSE(Director::shared().isPaused());
        EXPECT_TRUE(Director::shared().isDrawing());
        // Relies on the numeric order of GAME_STATE: a state below GAME_STATE_PAUSED ends up
        // paused, and one at or above it is kept.
        EXPECT_EQ(states().getGamePlayState(), std::max(state, GAME_STATE_PAUSED));
    }
    EXPECT_THAT(scene.statesSeen,
                ElementsAre(GAME_STATE_PAUSED, GAME_STATE_PAUSED, GAME_STATE_ASK_FOR_HELP));
}

TEST_F(ApplicationTest, ADelegateClearsOnlyItsOwnRegistration) {
    launch();
    auto oldScene = std::make_unique<CountingDelegate>();
    auto newScene = std::make_unique<CountingDelegate>();
    application().setGameDelegate(oldScene.get());
    application().setGameDelegate(newScene.get());
    // The old scene goes after the new one has registered, as in a scene change. Its destruction
    // must not remove the newer registration, while destroying the registered delegate must leave
    // null and no dangling pointer.
    oldScene.reset();
    EXPECT_EQ(application().getGameDelegate(), newScene.get());
    newScene.reset();
    EXPECT_EQ(application().getGameDelegate(), nullptr);
    // Pausing has to work with no delegate registered.
    goToBackground();
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PAUSED);
}

TEST_F(ApplicationTest, MusicComesBackOnlyIfItWasPlayingAndIsWanted) {
    launch();
    // Makes one trip to the background and back, and returns whether music plays afterwards.
    // Silence while away is checked on each trip.
    const auto playsAfterReturn = [&] {
        goToBackground();
        EXPECT_FALSE(audio.musicPlaying);
        comeToForeground();
        return audio.musicPlaying;
    };
    sound().playHomeBackground();
    EXPECT_TRUE(playsAfterReturn());
    sound().pauseSoundBackground();
    EXPECT_FALSE(playsAfterReturn());
    // Starts the music again so that the setting alone, and not the earlier pause, decides the
    // last case.
    sound().playHomeBackground();
    states().setIsMusics(false);
    EXPECT_FALSE(playsAfterReturn());
}

TEST_F(ApplicationTest, AFreshInstallHasTheDefaults) {
    launch();
    EXPECT_EQ(states().getPlayCount(), 1);
    EXPECT_EQ(states().getMoney(), 10);
    EXPECT_TRUE(states().getIsSounds() && states().getIsMusics() && states().getIsFirstPlay());
    EXPECT_FALSE(states().getIsRateus());
    // A best score of -1 means that none exists, which lets a first game ending on 0 still count
    // as a best score.
    EXPECT_EQ(application().getHeighScore(GAME_MODE_ACTION), -1);
    EXPECT_EQ(application().getHeighScore(GAME_MODE_TIME_RUSH), -1);
    EXPECT_EQ(JEWELS_GLOBAL_SCALE, 2);
}

// The keys are the file format: a renamed one would lose what players have.
TEST_F(ApplicationTest, KeepsEachValueUnderItsKeyAndNothingElseAcrossLaunches) {
    // Nearly every value differs from the others, so two swapped keys would show up. The level is
    // the exception to keeping: it is set to 5 and must read 1 after the relaunch.
    launch();
    GameStates& kept = states();
    kept.setIsRateus(true);
    kept.setIsFirstPlay(false);
    kept.setIsSounds(false);
    kept.setIsMusics(true);
    kept.setMoney(7);
    kept.setAcBestScore(11);
    kept.setTrBestScore(12);
    kept.setBestScoreAction(13);
    kept.setBestScoreTimerush(14);
    kept.setAcGameRestore("#a#");
    kept.setTrGameRestore("#t#");
    kept.setScoreListAC("13,A");
    kept.setScoreListTR("14,T");
    kept.setLastSubmitName("Zoë");
    kept.setLevel(5);
    relaunch();
    EXPECT_EQ(states().getMoney(), 7);
    EXPECT_FALSE(states().getIsSounds());
    EXPECT_EQ(states().getLastSubmitName(), "Zoë");
    EXPECT_EQ(states().getLevel(), 1);
    quit();

    // Opens the save directly, after the game has quit, to check the keys themselves and not
    // merely that the getters agree with the setters.
    GameDataOperate file;
    ASSERT_TRUE(file.openFileWithAppID(writableDirectory.path() / "GameData_1_0_0_5.xml",
                                       buildSettings().archivePassword, false));
    // The play count is 2 because of the launch and the relaunch. The upgrade note is never set
    // here; launching writes it.
    const KeyNodes expected{
        {"game_states_is_rateus", "true"},     {"game_states_play_count", "2"},
        {"game_states_isfirstrun", "false"},   {"game_states_issound", "false"},
        {"game_states_ismusic", "true"},       {"game_money", "7"},
        {"game_best_score_action", "11"},      {"game_best_score_timerush", "12"},
        {"game_state_bestscore_ac", "13"},     {"game_state_bestscore_tr", "14"},
        {"game_action_restore_data", "#a#"},   {"game_timerush_restore_data", "#t#"},
        {"game_state_scorelist_ac", "13,A"},   {"game_state_scorelist_tr", "14,T"},
        {"game_state_last_submitname", "Zoë"}, {"game_states_app_upgrade", "-1.0"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(file.getStringForKey(key, "missing"), text) << key;
    EXPECT_THAT(getLog(), testing::Each(Not(HasSubstr(buildSettings().archivePassword))));
}

TEST_F(ApplicationTest, PurchasesAddMinersUpToTheLimit) {
    launch();
    // The steps build on each other from the 10 miners of a fresh install. A negative amount is
    // refused, zero is accepted, and a sum beyond INT_MAX stops there yet still counts as a
    // success.
    const struct {
        int amount, miners, success;
    } steps[] = {{3, 13, 1}, {-2, 13, 0}, {0, 13, 1}, {INT_MAX, INT_MAX, 1}, {1, INT_MAX, 1}};
    for (const auto& step : steps) {
        reportPurchase(step.amount);
        tick();
        EXPECT_EQ(states().getMoney(), step.miners);
        EXPECT_EQ(application().paySuccess, step.success);
    }
}

// No play leaves fewer than none, but a damaged save may hold any number.
TEST_F(ApplicationTest, ANegativeStockOfMinersInTheSaveReadsAsNone) {
    launch();
    // Writes below the level of GameStates, as a damaged file would. The purchase of 3 must then
    // give 3, not -2.
    GameDataMananger::sharedGameDataMananger().setIntegerForKey("game_money", -5);
    relaunch();
    EXPECT_EQ(states().getMoney(), 0);
    reportPurchase(3);
    tick();
    EXPECT_EQ(states().getMoney(), 3);
}

TEST_F(ApplicationTest, NoPurchaseIsLostWheneverItArrives) {
    // Both reports come before any launch, so they have to be held until the game can take them:
    // 10 + 1 = 11.
    reportPurchase(1);
    reportGoodsItems(4);
    runPostedWork();
    launch();
    EXPECT_EQ(states().getMoney(), 11) << "before the launch";
    EXPECT_EQ(application().goodsItemNumber, 4);

    goToBackground();
    reportPurchase(1);
    EXPECT_EQ(states().getMoney(), 11) << "never on the caller's thread";
    runPostedWork();
    EXPECT_EQ(states().getMoney(), 12) << "in the background";

    // Reports 50 purchases of 2 from another thread while this one reads, lowers and writes the
    // balance. Adding on the reporting thread could fall between that read and write and be
    // overwritten.
    std::thread store([&] {
        for (int i = 0; i < 50; ++i)
            reportPurchase(2);
    });
    for (int i = 0; i < 50; ++i) {
        states().setMoney(states().getMoney() - 1);
        tick();
    }
    store.join();
    reportPurchase(100);
    // No tick follows the last purchase, so the relaunch itself must not drop it: 12 + 50 * 2 - 50
    // + 100 = 162.
    relaunch();
    EXPECT_EQ(states().getMoney(), 162) << "while miners are spent, and just before the end";
}

} // namespace
} // namespace kelvora
