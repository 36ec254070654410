#include "Classes/dialogs/KLVPauseScene.h"

#include "Classes/core/Screens.h"
#include "Classes/menus/KLVMainScene.h"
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
    void openAndWait() {
        open();
        tickSeconds(0.6);
    }

    static MenuItem* button(std::string_view handler) {
        return findSceneButton("pauseScene.scnb", handler);
    }

    void KLVPauseSceneDismissed(Object* sender) override {
        EXPECT_EQ(sender, findOnStage<KLVPauseScene>());
        ++dismissals;
    }

    int dismissals = 0;
};

TEST_F(PauseSceneTest, IgnoresEveryButtonWhileItDropsIn) {
    states().setIsMusics(false);
    open();
    tickSeconds(0.55);
    for (const char* handler :
         {"btnPlayPressed", "btnMenuPressed", "btnSoundsPressed", "btnMusicPressed"})
        tap(button(handler));
    pressBack();
    tickSeconds(1);

    ASSERT_NE(findOnStage<KLVPauseScene>(), nullptr);
    EXPECT_EQ(countClicks(audio), 0);
    EXPECT_TRUE(states().getIsSounds());
    EXPECT_FALSE(button("btnSoundsPressed")->isSelected());
    EXPECT_FALSE(states().getIsMusics());
    EXPECT_TRUE(button("btnMusicPressed")->isSelected());
}

TEST_F(PauseSceneTest, PlayAndBackTellTheGameOnceAfterTheSlide) {
    const std::function<void()> waysOut[]{[this] { tap(button("btnPlayPressed")); },
                                          [this] { pressBack(); }};
    for (const auto& leave : waysOut) {
        dismissals = 0;
        states().setIsPlayingMusics(true);
        openAndWait();
        EXPECT_FALSE(states().getIsPlayingMusics());
        leave();
        leave();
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
    EXPECT_EQ(application().getGameDelegate(), nullptr);
    tick();

    EXPECT_NE(dynamic_cast<KLVMainScene*>(Director::shared().getRunningScene()), nullptr);
    EXPECT_EQ(states().getAcGameRestore(), "#saved#");
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(countClicks(audio), 0);
}

TEST_F(PauseSceneTest, WrongAndMissingMembersAreReportedAndTheDialogStillCloses) {
    const TemporaryDirectory scratch;
    const std::string file = scratch.write("broken.scnb", R"(
        <scene><layer class="KLVPauseScene">
          <layer member="contentLayer"/>
          <node member="imgBg"/>
        </layer></scene>)");
    Director::shared().getRunningScene()->addChild(
        readSceneFile<KLVPauseSceneLoader>("KLVPauseScene", file));
    tickSeconds(1);
    pressBack();
    tickSeconds(1);

    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, "Assert error");
    EXPECT_EQ(messages[0].text, "jni/../../Classes/KLVPauseScene function:bindMember line:57");
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
}

} // namespace
} // namespace kelvora
