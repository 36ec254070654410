#include "desktop/Host.h"
#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/dialogs/Panels.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "desktop/LoadingCover.h"
#include "engine/app/View.h"
#include "engine/input/InputDispatcher.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OnStage.h"

#include <SDL.h>

namespace kelvora {
namespace {

/// The program's host on a window of its own, offscreen, whose events the test puts where the
/// desktop would. Time runs on the test's ticks.
class HostTest : public EngineTest {
protected:
    HostTest() { InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS); }

    void waitForMenu() {
        ASSERT_TRUE(tickUntil([] {
            return findAll<LoadingCover>(Director::shared().getOverlay()).empty() &&
                   findButton("main_btn_play_nor");
        }));
    }

    /// Presses and lets go of the left button over the design point, as the desktop reports the
    /// `clicks`th click of a double or triple click, and has the host take the events.
    void click(Point point, int clicks = 1) {
        const View& view = View::shared();
        const Rect viewport = view.getViewport();
        const Size design = view.getDesignSize();
        const int x = static_cast<int>(viewport.x + point.x * viewport.width / design.width);
        const int y = static_cast<int>(view.getFrameSize().height - viewport.y -
                                       point.y * viewport.height / design.height);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = static_cast<Uint8>(clicks);
            event.button.x = x;
            event.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        host.handleEvents(0);
    }

    static Point button(std::string_view key) {
        const MenuItem* item = findButton(key);
        if (!item)
            throw std::invalid_argument("there is no button " + std::string(key));
        return centreInWindow(*item);
    }

    Host host{{.title = "Kelvora", .size = PHONE, .offscreen = true}};
};

/// How long the desktop lets the second click of a double click take, in ticks.
class SlowDoubleClickTest : public HostTest, public testing::WithParamInterface<int> {};

// The pop-up of a saved game puts New Game where Time Rush was: however slowly the second click
// of a double click on Time Rush follows, the game is kept, and a deliberate press on the pop-up
// right after it still counts.
TEST_P(SlowDoubleClickTest, KeepsTheSavedGameFromTheSecondClickAndLetsTheNextPressChoose) {
    const int gapTicks = GetParam();
    waitForMenu();
    states().setIsFirstPlay(false);
    states().setGameMode(GAME_MODE_TIME_RUSH);
    show(screens::makeGame());
    tickSeconds(3);
    const float timeUsed = findOnStage<KLVPlayTimeRushScene>()->clock.total_time;
    ASSERT_GT(timeUsed, 1);
    pressBack();
    tick();
    pressBack();
    tick();
    const std::string savedGame = states().getTrGameRestore();
    ASSERT_NE(savedGame, "");
    leaveForMainMenu();
    ASSERT_TRUE(tickUntil([] { return findButton("main_btn_play_nor") != nullptr; }));
    tickSeconds(0.5);

    click(button("main_btn_play_nor"));
    tickSeconds(0.5);
    click(button("main_btn_timerush_nor"));
    ASSERT_NE(findButton("main_btn_newgame_nor"), nullptr);
    tick(gapTicks);
    click(button("main_btn_timerush_nor"), 2);
    click(button("main_btn_timerush_nor"), 3);
    EXPECT_EQ(states().getTrGameRestore(), savedGame);
    ASSERT_NE(findButton("main_btn_resume_nor"), nullptr);

    // The first moment at which a press of its own may follow the pop-up's coming.
    tick(std::max(1, InputDispatcher::SETTLING_TICKS - gapTicks));
    click(button("main_btn_resume_nor"));
    tick();
    // The game goes on from where it was.
    const auto* game = findOnStage<KLVPlayTimeRushScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->clock.total_time, timeUsed);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SlowDoubleClickTest, testing::Values(9, 18, 27, 29, 60),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param * 1000 / TICKS_PER_SECOND) + "ms";
                         });

} // namespace
} // namespace kelvora
