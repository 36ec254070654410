/*
 * Drives three parts of the desktop host directly: the clock that turns time into ticks, the
 * wind-down between leaving the window and sleeping, and the opening of web links. The clock is
 * handed made-up times, so its tests wait for nothing. The wind-down tests share a fixture that
 * sends the game to the background and then ticks the wind-down until it stops. The link test puts
 * a script in place of the desktop's opener and reads what the script logged.
 */
#include "Classes/core/Screens.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/pieces/JewelsSprite.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "desktop/Browser.h"
#include "desktop/FrameClock.h"
#include "desktop/WindDown.h"
#include "engine/files/Files.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"
#include "tests/support/Player.h"

#include <cstdlib>
#include <thread>

namespace kelvora {
namespace {

TEST(FrameClockTest, GivesSixtyTicksASecondAtAnyMonitorRate) {
    for (const int rate : {30, 50, 60, 75, 144}) {
        FrameClock clock;
        clock.restart(1000);
        int ticks = 0;
        // The time is worked out afresh from the frame number, so rounding errors do not add up
        // over the 100 seconds. At 30 frames a second a frame owes about two ticks, at 144 more
        // than half the frames owe none.
        for (int frame = 1; frame <= rate * 100; ++frame)
            ticks += clock.takeDueTicks(1000 + static_cast<double>(frame) / rate);
        EXPECT_NEAR(ticks, 6000, 1) << rate;
    }
}

TEST(FrameClockTest, CatchesUpOnlyAFewTicksAfterAStall) {
    FrameClock clock;
    // Five seconds would be 300 ticks, but the surplus is dropped, not owed: 10 ms later nothing
    // is due, and after 20 ms one tick of 16.7 ms is.
    EXPECT_EQ(clock.takeDueTicks(5), FrameClock::MOST_TICKS_AT_ONCE);
    EXPECT_EQ(clock.takeDueTicks(5.01), 0);
    EXPECT_EQ(clock.takeDueTicks(5.02), 1);
}

/// Leaves the window as the host does.
class WindDownTest : public GameTest {
protected:
    void SetUp() override { launch(); }

    /// Answers how many ticks ran before the program would sleep.
    int leave() {
        // The background comes first, so that the wind-down starts with the pause already under
        // way.
        goToBackground();
        windDown.start();
        int ticks = 0;
        for (; windDown.isRunning(); ++ticks)
            windDown.tick();
        return ticks;
    }

    static bool isAsleep() {
        return Director::shared().isPaused() && !Director::shared().isDrawing();
    }

    WindDown windDown;
    Player player{*this};
};

TEST_F(WindDownTest, TheBoardIsOutOfViewAndThePauseDialogInPlaceBeforeTheProgramSleeps) {
    for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH}) {
        player.start(mode);
        tickSeconds(3);
        // Call this only in Time Rush, since it reads through the scene it finds on stage.
        const auto clock = [] { return findOnStage<KLVPlayTimeRushScene>()->clock.total_time; };
        const float timeUsed = mode == GAME_MODE_TIME_RUSH ? clock() : 0;

        const int ticks = leave();
        EXPECT_GT(ticks, 0) << mode;
        EXPECT_LE(ticks, WindDown::MOST_SECONDS * TICKS_PER_SECOND) << mode;
        EXPECT_TRUE(isAsleep());
        const std::vector<JewelsSprite*> jewels = findAll<JewelsSprite>(&player.game());
        // An empty list would let the none_of below pass without checking a jewel.
        ASSERT_FALSE(jewels.empty());
        EXPECT_TRUE(std::ranges::none_of(jewels, [](auto* jewel) { return isInWindow(*jewel); }));
        if (mode == GAME_MODE_TIME_RUSH) {
            // Exactly equal: the ticks of the wind-down must not use up playing time.
            EXPECT_EQ(clock(), timeUsed);
        }

        // The dialog is at rest: running on moves it no further.
        const MenuItem* playOn = findSceneButton("pauseScene.scnb", "btnPlayPressed");
        ASSERT_NE(playOn, nullptr) << mode;
        const Point shownAt = centreInWindow(*playOn);
        comeToForeground();
        tickSeconds(1);
        EXPECT_EQ(centreInWindow(*playOn), shownAt) << mode;
    }
}

TEST_F(WindDownTest, WithNothingMovingTheProgramSleepsAtOnce) {
    show(screens::makeMainMenu());
    tickSeconds(5);
    EXPECT_EQ(leave(), 0);
    EXPECT_TRUE(isAsleep());
}

TEST_F(WindDownTest, ComingBackOnTheWayLeavesTheDialogToSlideOn) {
    player.start(GAME_MODE_ACTION);
    tickSeconds(3);
    goToBackground();
    windDown.start();
    ASSERT_TRUE(windDown.isRunning());
    windDown.tick();
    // Cuts the wind-down short after one tick, which must still end in sleep.
    windDown.finish();
    EXPECT_TRUE(isAsleep());
    comeToForeground();
    EXPECT_TRUE(Director::shared().isDrawing());
    EXPECT_TRUE(tickUntil([] { return findSceneButton("pauseScene.scnb", "btnPlayPressed"); }));
}

// A window that loses the keyboard during Time Rush's finale: what moves plays to its end, at most
// the wind-down's second, and the finale holds there until the window is back. It then plays on
// to the result that it has when left alone.
TEST_F(WindDownTest, AGlanceAwayDuringTheFinaleLeavesItsResultAsItWouldBe) {
    const auto playTheFinale = [this](std::optional<double> glanceAfter) {
        SavedTimeRushGame saved =
            timeRushGameOn({"r.r.r.r.", ".r.r.r.r", "r.r.r.r.", ".r.r.r.r", ".*....*."});
        // One second left brings the offer of help within the two seconds waited for below.
        saved.remain_time = 1;
        saved.total_time = TIME_RUSH_SECONDS - 0.5f;
        player.resume(saved);
        EXPECT_TRUE(tickUntil(
            [this] { return player.game().getGameState() == GAME_STATE_ASK_FOR_HELP; }, 2));
        player.answerAskForHelp(false);
        // Seeded anew in each run, so that the finales draw the same random numbers and their
        // results can be compared.
        srand48(7);
        // Tests whether a value was given, not its size: 0.0 still means a glance away, at once.
        if (glanceAfter) {
            tickSeconds(*glanceAfter);
            EXPECT_LE(leave(), WindDown::MOST_SECONDS * TICKS_PER_SECOND);
            EXPECT_TRUE(isAsleep());
            const int held = player.game().rules.score.get();
            tickSeconds(2.5);
            EXPECT_EQ(player.game().rules.score.get(), held);
            EXPECT_TRUE(player.game().ending.isFinalePlaying());
            comeToForeground();
        }
        EXPECT_TRUE(tickUntil([] { return findOnStage<KLVGameOverScene>() != nullptr; }, 60));
        return fmt::format("{} points, fire x {}, special x {}", states().getTrScore(),
                           states().getTrFireElimateCount(), states().getTrSpecialElimateCount());
    };
    const std::string alone = playTheFinale(std::nullopt);
    for (const double seconds : {0.0, 1.5, 3.0}) {
        SCOPED_TRACE(fmt::format("away {} s after No", seconds));
        EXPECT_EQ(playTheFinale(seconds), alone);
    }
}

TEST(BrowserTest, GetsWebLinksOnlyAndAsOneUntouchedArgument) {
    const TemporaryDirectory bin;
    // Logs the number of arguments and the first one, in a file beside the script.
    const auto opener =
        bin.write("xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' $# \"$1\" >>\"$0.log\"");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Copied into a string, because setenv may invalidate what getenv points to.
    const std::string searchPath = std::getenv("PATH");
    setenv("PATH", bin.path().c_str(), 1);

    for (const char* refused :
         {"", "http://", "file:///etc/passwd", "market://details?id=a", "--help",
          "/moregames/index.html", "http://a.example/\n", "http://a b"})
        EXPECT_FALSE(openInBrowser(refused)) << refused;
    // Capitals in the scheme are accepted, and the shell's special characters must arrive
    // unexpanded.
    EXPECT_TRUE(openInBrowser("HTTPS://a.example/$(id);`id`&x='"));
    setenv("PATH", searchPath.c_str(), 1);

    const auto log = [&] { return files::read(bin.path() / "xdg-open.log").value_or(""); };
    // The opener runs as a process of its own, so its log is awaited for up to 30 seconds.
    for (int tries = 0; tries < 3000 && log().empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A single line also shows that no refused link had reached the opener by then.
    EXPECT_EQ(log(), "1|HTTPS://a.example/$(id);`id`&x='\n");
}

} // namespace
} // namespace kelvora
