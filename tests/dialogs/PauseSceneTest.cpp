/*
 * Tests the pause dialog from its drop-in to its closing: when its buttons start to act, what they
 * change, and whom they tell. The fixture serves as the dialog's delegate and, where needed, as
 * the game's delegate too. Every test starts with a launched game and an empty scene, onto which
 * open puts the dialog; openAndWait also lets the drop-in finish, before which a press does
 * nothing. Play and Back report to the dialog's delegate after a slide, while Menu replaces the
 * scene without telling it.
 */
#include "Classes/dialogs/KLVPauseScene.h"

#include "Classes/core/Screens.h"
#include "Classes/dialogs/Panels.h"
#include "Classes/menus/KLVMainScene.h"
#include "engine/input/InputDispatcher.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"

namespace kelvora {
namespace {

class PauseSceneTest : public GameTest, public KLVPauseSceneDelegate, public KLVGameDelegate {
protected:
    PauseSceneTest() {
        launch();
        show(make<Scene>());
    }

    void open() { Director::shared().getRunningScene()->addChild(screens::makePauseDialog(this)); }
    // Waits out the drop-in, so that the next press counts.
    void openAndWait() {
        open();
        tickSeconds(0.6);
    }

    static MenuItem* button(std::string_view handler) {
        return findSceneButton("pauseScene.scnb", handler);
    }

    void KLVPauseSceneDismissed(Object* sender) override {
        // The dialog is still on stage while it reports, and leaves it afterwards.
        EXPECT_EQ(sender, findOnStage<KLVPauseScene>());
        ++dismissals;
    }

    int dismissals = 0;
};

TEST_F(PauseSceneTest, IgnoresEveryButtonWhileItDropsIn) {
    // With music off, the Music button starts out selected and Sounds does not, so an ignored
    // press is checked on a button in either state.
    states().setIsMusics(false);
    open();
    tickSeconds(0.55);
    for (const char* handler :
         {"btnPlayPressed", "btnMenuPressed", "btnSoundsPressed", "btnMusicPressed"})
        tap(button(handler));
    pressBack();
    // The wait would bring out a press that had only been put off until the dialog was in place.
    tickSeconds(1);

    ASSERT_NE(findOnStage<KLVPauseScene>(), nullptr);
    EXPECT_EQ(countClicks(audio), 0);
    EXPECT_TRUE(states().getIsSounds());
    EXPECT_FALSE(button("btnSoundsPressed")->isSelected());
    EXPECT_FALSE(states().getIsMusics());
    EXPECT_TRUE(button("btnMusicPressed")->isSelected());
}

// At every moment of the drop-in a button looks pressed exactly when letting go of it will act:
// during the hold after the dialog came, and until the dialog is in place, a press shows nothing.
// Nor does one on a dialog that Play is closing.
TEST_F(PauseSceneTest, AButtonLooksPressedOnlyWhenItsReleaseWillAct) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    const auto press = [this](std::string_view handler) {
        const MenuItem* item = button(handler);
        const Point centre = item->toWorld(item->getContentSize().centre());
        const int clicksBefore = countClicks(audio);
        touchDown(centre);
        // The button's last child is taken as its pressed look and has to be read before the touch
        // ends.
        const bool looked = item->getChildren().back()->isVisible();
        touchUp(centre);
        tick();
        // Menu makes no click, so arriving at the main scene counts as acting too.
        const bool acted = countClicks(audio) > clicksBefore ||
                           dynamic_cast<KLVMainScene*>(Director::shared().getRunningScene());
        return std::pair{looked, acted};
    };
    for (const char* handler :
         {"btnPlayPressed", "btnMenuPressed", "btnSoundsPressed", "btnMusicPressed"}) {
        // The rounds begin before the dialog is in place and go on past that moment, one tick at a
        // time, to catch the exact tick at which the buttons wake.
        for (int ticks = 0; ticks <= 48; ++ticks) {
            SCOPED_TRACE(testing::Message() << handler << " after " << ticks << " ticks");
            // An earlier round may have turned sounds off, and without them no click would show
            // that a press acted.
            states().setIsSounds(true);
            states().setIsMusics(true);
            // The last round may have left its dialog open or gone to the menu, so each starts on
            // a new scene.
            show(make<Scene>());
            open();
            tick(ticks);
            const auto [looked, acted] = press(handler);
            EXPECT_EQ(looked, acted);
            EXPECT_EQ(acted, ticks >= std::lround(2 * PANEL_SLIDE_SECONDS * TICKS_PER_SECOND));
        }
    }

    show(make<Scene>());
    openAndWait();
    EXPECT_EQ(press("btnPlayPressed"), std::pair(true, true));
    EXPECT_EQ(press("btnPlayPressed"), std::pair(false, false));
}

TEST_F(PauseSceneTest, PlayAndBackTellTheGameOnceAfterTheSlide) {
    const std::function<void()> waysOut[]{[this] { tap(button("btnPlayPressed")); },
                                          [this] { pressBack(); }};
    for (const auto& leave : waysOut) {
        dismissals = 0;
        // Opening the dialog has to clear this flag, and closing it has to set it again.
        states().setIsPlayingMusics(true);
        openAndWait();
        EXPECT_FALSE(states().getIsPlayingMusics());
        leave();
        // The second press falls into the closing slide and must add neither a report nor a click.
        leave();
        // The report comes with the eighteenth tick after the presses, not with the seventeenth.
        tick(17);
        EXPECT_EQ(dismissals, 0);
        tick();
        EXPECT_EQ(dismissals, 1);
        EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
        EXPECT_TRUE(states().getIsPlayingMusics());
    }
    EXPECT_EQ(countClicks(audio), 2);
}

TEST_F(PauseSceneTest, TheTogglesChangeTheSettingsButStartNoMusic) {
    openAndWait();
    // The first round turns both settings off and the second turns them on again. A button is
    // selected while its setting is off.
    for (const bool on : {false, true}) {
        tap(button("btnSoundsPressed"));
        tap(button("btnMusicPressed"));
        EXPECT_EQ(states().getIsSounds(), on);
        EXPECT_EQ(states().getIsMusics(), on);
        EXPECT_EQ(button("btnSoundsPressed")->isSelected(), !on);
        EXPECT_EQ(button("btnMusicPressed")->isSelected(), !on);
    }
    // Turning sounds off, and the last press of Music.
    EXPECT_EQ(countClicks(audio), 2);
    EXPECT_THAT(audio.tracks, testing::IsEmpty());
}

TEST_F(PauseSceneTest, MenuLeavesSilentlyAndKeepsTheSavedGame) {
    application().setGameDelegate(this);
    states().setAcGameRestore("#saved#");
    openAndWait();
    tap(button("btnMenuPressed"));
    // The game's delegate is gone at once, while the main scene takes one more tick to appear.
    EXPECT_EQ(application().getGameDelegate(), nullptr);
    tick();

    EXPECT_NE(dynamic_cast<KLVMainScene*>(Director::shared().getRunningScene()), nullptr);
    EXPECT_EQ(states().getAcGameRestore(), "#saved#");
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(countClicks(audio), 0);
}

TEST_F(PauseSceneTest, WrongAndMissingMembersAreReportedAndTheDialogStillCloses) {
    const TemporaryDirectory scratch;
    // Here imgBg is a plain node, and of the other members only contentLayer is present. Each
    // fault should give a message and still leave a dialog that can close.
    const std::string file = scratch.write("broken.scnb", R"(
        <scene><layer class="KLVPauseScene">
          <layer member="contentLayer"/>
          <node member="imgBg"/>
        </layer></scene>)");
    Director::shared().getRunningScene()->addChild(
        readSceneFile<KLVPauseSceneLoader>("KLVPauseScene", file));
    // The first second lets the dialog drop in so that Back is heard, and the next lets it slide
    // out.
    tickSeconds(1);
    pressBack();
    tickSeconds(1);

    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, "Assert error");
    // The text is compared whole, so the path, the function and the number in it must all stay as
    // they are.
    EXPECT_EQ(messages[0].text, "jni/../../Classes/KLVPauseScene function:bindMember line:57");
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
}

} // namespace
} // namespace kelvora
