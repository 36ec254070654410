/*
 * Drives the main menu by touches, the Back key and notifications, then checks which buttons are
 * live, how many clicks sounded and what the activity was asked to do. Tests launch the game and
 * show the menu first; those that depend on saved state set it between the two or reopen the menu.
 * A press gives the layout time to settle, whereas a tap only delivers the touch, so tests of a
 * race or of a first frame use taps and count the ticks themselves.
 */
#include "Classes/core/BuildSettings.h"
#include "Classes/help/KLVHelpScene.h"
#include "Classes/play/PlayScene.h"
#include "Classes/promo/RecommendLayer.h"
#include "tests/menus/MenuTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string OPEN_STORE_PAGE = R"(openURL("market://details?id=com.zantrel.games.kelvora"))";

// Build settings belong to the whole process, so they are copied when a test is constructed and
// put back when it is destroyed, whatever the test changed.
class MainMenuTest : public MenuTest {
protected:
    ~MainMenuTest() override { buildSettings() = settingsBefore; }

    void open(Size frame = PHONE) {
        launch(frame);
        showMenu();
    }

    // The count is set after the launch and before the menu shows, because the menu decides by it
    // whether to ask for a rating.
    void openAtLaunch(int count) {
        quit();
        launch();
        states().setPlayCount(count);
        showMenu();
    }

    static bool asksForRating() { return findOnStage<KLVRateUsScene>(); }
    static bool asksToQuit() { return findOnStage<QuitLayer>(); }

    const BuildSettings settingsBefore = buildSettings();
};

TEST_F(MainMenuTest, TheLayoutsSlideWhollyInAndOutOnAnyScreen) {
    for (const Size frame : {PHONE, TALL_PHONE}) {
        open(frame);
        EXPECT_EQ(liveButtons(), HOME);
        press("play");
        EXPECT_EQ(liveButtons(), CHOICE);
        press("back");
        EXPECT_EQ(liveButtons(), HOME);
        press("play");
        pressBack();
        // Unlike a press, the Back key does not wait for the slide.
        tickSeconds(SLIDE_SECONDS);
        EXPECT_EQ(liveButtons(), HOME);
        // Three presses and the Back key: leaving the layout with the key clicks as well.
        EXPECT_EQ(countClicks(audio), 4);

        const Sprite* background = findPicture(memberPicture("mainScene.scnb", "imgBg"));
        // The top edge of the picture must meet the top of the window, on the tall frame too.
        EXPECT_EQ(background->toWorld({0, background->getContentSize().height}).y,
                  winSize().height);
        // Clears the recorded clicks so that the second frame counts from zero again.
        audio = {};
        quit();
    }
}

TEST_F(MainMenuTest, EachLinkClicksAndCallsTheActivity) {
    buildSettings().makerServer = "https://maker.example";
    open();
    application().saveScore(120, GAME_MODE_ACTION, "Ada");
    // Contact is one of the links below and answers only after it has faded in.
    tickSeconds(3);
    const std::pair<std::string, std::string> cases[]{
        {"rateus", OPEN_STORE_PAGE},
        {"more", R"(openURL("https://maker.example/moregames/index.html"))"},
        {"store", "buyChips(1)"},
        {"contact", "contactUs()"},
        {"highscore", R"(openScoreboardAct("120,Ada", ""))"},
    };
    for (const auto& [name, call] : cases) {
        // Each link is judged alone: exactly one call, with exactly these arguments.
        activity.calls.clear();
        press(name);
        EXPECT_THAT(activity.calls, ElementsAre(call));
    }
    EXPECT_EQ(countClicks(audio), 5);
    tickSeconds(1);
    EXPECT_EQ(liveButtons(), HOME);
}

TEST_F(MainMenuTest, ContactAnswersOnlyWhenItHasFadedIn) {
    open();
    // Stops just short of the end of the fade: the press still falls on a dead button, and 0.2
    // seconds later it is live.
    tickSeconds(2.5);
    press("contact");
    EXPECT_THAT(activity.callsOf("contactUs"), IsEmpty());
    tickSeconds(0.2);
    EXPECT_EQ(button("contact")->getOpacity(), 255);
    EXPECT_TRUE(button("contact")->isEnabled());
}

TEST_F(MainMenuTest, ContactStaysDeadUnderADialogThatOpenedWhileItFadedIn) {
    // For each dialog, the buttons that may be live under it and those that must be live once it
    // has closed.
    const struct {
        std::string_view dialog;
        std::function<void()> openDialog;
        std::string_view under;
        std::function<void()> closeDialog;
        std::string after;
    } cases[]{
        {"quit", [this] { pressBack(); }, "", [this] { pressBack(); }, withContact(HOME)},
        {"pop-up",
         [this] {
             press("play");
             press("timerush");
         },
         POPUP, [this] { press("back"); }, withContact(CHOICE)},
        {"high scores", [] { states().setIsShowHighScoreView(true); }, "",
         [] { postNotification("kMGNotifinationHighScoreViewDismissed"); }, withContact(HOME)},
    };
    launch();
    states().setIsFirstPlay(false);
    // Any text that is not empty counts as a saved game, which is what makes the mode button open
    // the pop-up. The tutorial has to be out of the way for that.
    states().setTrGameRestore("#");
    for (const auto& [dialog, openDialog, under, closeDialog, after] : cases) {
        SCOPED_TRACE(dialog);
        // A menu shown afresh starts the fade again, so each dialog opens while it is still under
        // way.
        showMenu();
        openDialog();
        // Long enough for the fade to end under the dialog, which must not bring the button to
        // life.
        tickSeconds(3.5);
        EXPECT_EQ(liveButtons(), under);
        tap(button("contact"));
        closeDialog();
        tickSeconds(SLIDE_SECONDS);
        EXPECT_EQ(liveButtons(), after);
    }
    EXPECT_THAT(activity.callsOf("contactUs"), IsEmpty());
}

TEST_F(MainMenuTest, TheTogglesShowAndChangeTheSettings) {
    open();
    EXPECT_THAT(audio.tracks, ElementsAre(resourceName("music_homepage_audio")));
    press("setting");
    // Selected means open for the settings button, but switched off for music and sound.
    EXPECT_TRUE(button("setting")->isSelected());
    press("music");
    press("sound");
    EXPECT_FALSE(audio.musicPlaying);
    // The press that turns the sound off is still heard, so all three count.
    EXPECT_EQ(countClicks(audio), 3);

    relaunch();
    showMenu();
    EXPECT_FALSE(audio.musicPlaying);
    press("setting");
    EXPECT_TRUE(button("sound")->isSelected() && button("music")->isSelected());
    press("sound");
    // Neither press was heard: the sound was off for the first, and the second, which turns it on,
    // is silent itself. Only the music button after it clicks, making 4.
    EXPECT_EQ(countClicks(audio), 3);
    press("music");
    EXPECT_EQ(countClicks(audio), 4);
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_FALSE(button("sound")->isSelected() || button("music")->isSelected());

    press("setting");
    EXPECT_EQ(liveButtons(), HOME);
    EXPECT_FALSE(button("setting")->isSelected());
}

TEST_F(MainMenuTest, PlayPutsOpenTogglesAway) {
    open();
    press("setting");
    press("play");
    EXPECT_EQ(liveButtons(), CHOICE);
    press("back");
    EXPECT_FALSE(button("setting")->isSelected());
    // No tick follows this tap, so the check sees where the toggles start from. Had they been left
    // open, the sound button would still be away from the settings button.
    tap(button("setting"));
    EXPECT_EQ(button("sound")->getPosition(), button("setting")->getPosition());
}

TEST_F(MainMenuTest, TheCartShowsItsGoodsOnTheHomeLayoutOfABuildWithAShop) {
    open();
    reportGoodsItems(3);
    tickSeconds(1);
    // Goods alone bring up no cart; the build must have a shop as well.
    EXPECT_EQ(findButton("btn_shopping_cart"), nullptr);

    application().setIsWAB(true);
    tickSeconds(1);
    EXPECT_TRUE(findOnStage<BitmapLabel>()->isShowing());
    EXPECT_EQ(findOnStage<BitmapLabel>()->getText(), "3");
    // Where the high-score button lies under the cart, that takes the touch.
    button("highscore")->setEnabled(false);
    tap(findButton("btn_shopping_cart"));
    EXPECT_THAT(activity.callsOf("openCoinCarAct"), testing::SizeIs(1));

    press("play");
    tickSeconds(1);
    EXPECT_EQ(findButton("btn_shopping_cart"), nullptr);
}

// The menu holds back both its buttons and the recommendation until the notification arrives.
TEST_F(MainMenuTest, WaitsUnderAHighScoreViewUntilItIsDismissed) {
    open();
    states().setIsShowHighScoreView(true);
    tickSeconds(1);
    EXPECT_EQ(liveButtons(), "");
    EXPECT_EQ(findOnStage<RecommendLayer>(), nullptr);

    postNotification("kMGNotifinationHighScoreViewDismissed");
    tickSeconds(1);
    EXPECT_EQ(liveButtons(), HOME);
    EXPECT_NE(findOnStage<RecommendLayer>(), nullptr);
}

TEST_F(MainMenuTest, AsksForARatingOnceOnEveryTenthLaunchUntilItIsGiven) {
    openAtLaunch(11);
    EXPECT_FALSE(asksForRating());

    openAtLaunch(10);
    EXPECT_EQ(liveButtons(), "");
    tap(findSceneButton("rateusScene.scnb", "btnCancelPressed"));
    EXPECT_FALSE(asksForRating());
    EXPECT_EQ(liveButtons(), HOME);
    // Showing the menu again within the same launch must not repeat the question, although the
    // count is still 10.
    showMenu();
    EXPECT_FALSE(asksForRating());
    EXPECT_THAT(activity.callsOf("openURL"), IsEmpty());

    openAtLaunch(20);
    tap(findSceneButton("rateusScene.scnb", "btnGoPressed"));
    EXPECT_THAT(activity.callsOf("openURL"), ElementsAre(OPEN_STORE_PAGE));
    EXPECT_EQ(liveButtons(), HOME);

    // 30 is a tenth launch too, but the visit to the store page at 20 has settled the matter.
    openAtLaunch(30);
    EXPECT_FALSE(asksForRating());
}

TEST_F(MainMenuTest, BackOpensAndClosesTheQuitDialogAndOnlyExitEndsTheGame) {
    open();
    // Back and the cancel button must have the same effect; each goes through the same round.
    const std::function<void()> waysToStay[]{[this] { pressBack(); },
                                             [this] { tap(findButton("quit_button_cancel")); }};
    for (const auto& stay : waysToStay) {
        pressBack();
        EXPECT_TRUE(asksToQuit());
        EXPECT_EQ(liveButtons(), "");
        stay();
        tick();
        EXPECT_FALSE(asksToQuit());
        // Contact is expected among the live buttons here although the test waits for no fade.
        EXPECT_EQ(liveButtons(), withContact(HOME));
    }
    EXPECT_FALSE(Director::shared().hasEnded());
    pressBack();
    tap(findButton("quit_button_exit"));
    EXPECT_TRUE(Director::shared().hasEnded());
}

TEST_F(MainMenuTest, TheQuitDialogsTryAndPictureOpenTheDefaultLink) {
    buildSettings().quitDialogLink = "https://store.example/";
    open(TALL_PHONE);
    pressBack();
    EXPECT_EQ(centreInWindow(*findPicture(resourceName("quit_bg"))), winSize().centre());
    tap(findButton("quit_button_try"));
    // The first link closed the dialog, so Back opens it again for the picture.
    pressBack();
    tap(findPicture(resourceName("quit_bg_quitGame")));
    const std::string opened = R"(openURL("https://store.example/"))";
    EXPECT_THAT(activity.callsOf("openURL"), ElementsAre(opened, opened));
    EXPECT_EQ(liveButtons(), withContact(HOME));
}

TEST_F(MainMenuTest, TheHelpOpensOncePerVisitAndTheMenuStartsAfreshAfterIt) {
    open();
    press("play");
    // A second visit shows that the guard against the double tap is released with the new menu.
    for (std::size_t visits = 1; visits <= 2; ++visits) {
        tickSeconds(3);
        tap(button("help"));
        tap(button("help"));
        tick();
        EXPECT_NE(findOnStage<KLVHelpScene>(), nullptr);
        pressBack();
        tick();
        ASSERT_EQ(liveButtons(), CHOICE);
        // The music starts once with the first menu and again after each visit: 2 tracks, then 3.
        EXPECT_EQ(audio.tracks.size(), 1 + visits);
        // It had three seconds to fade in before the visit, so a dead button proves that the menu
        // began anew.
        EXPECT_FALSE(button("contact")->isEnabled());
    }
    // The gem still rests at its start 59 ticks after the menu came back, and has reached its end
    // 60 ticks later.
    tick(59);
    const Sprite* gem = findPicture(memberPicture("mainScene.scnb", "gemSprite"));
    EXPECT_EQ(gem->getPosition(), itemPosition("pos_main_sprite_gem"));
    tick(60);
    EXPECT_EQ(gem->getPosition(), itemPosition("pos_main_sprite_gem_end"));
}

// The first press of a mode opens the tutorial, every later one a game: the menu has what they draw
// first decoded and uploaded while it shows.
TEST_F(MainMenuTest, WhatAModeLeadsToFindsItsPicturesUploaded) {
    open();
    // Pictures are uploaded while frames are drawn, so plain ticks would not do here.
    playDrawnFrames(TICKS_PER_SECOND);
    ASSERT_TRUE(drawUntilPrefetched());
    press("play");
    // A tap and one tick, so that the pictures are checked as soon as the scene has changed and
    // not after a wait in which they could still arrive.
    tap(button("action"));
    tick();
    const KLVHelpScene* tutorial = findOnStage<KLVHelpScene>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(spritesAwaitingPictures(*tutorial), 0);

    // The tutorial has been seen by now, so both modes lead straight to a game.
    for (const char* mode : {"action", "timerush"}) {
        SCOPED_TRACE(mode);
        showMenu();
        playDrawnFrames(TICKS_PER_SECOND);
        ASSERT_TRUE(drawUntilPrefetched());
        press("play");
        tap(button(mode));
        tick();
        const PlayScene* game = findOnStage<PlayScene>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(spritesAwaitingPictures(*game), 0);
    }
}

// Two presses before the next tick: the scene changes only then, and the first press decides.
TEST_F(MainMenuTest, OnlyTheFirstPressOfAModeOrTheHelpCountsUntilTheSceneChanges) {
    // The last member tells whether the first press leads to the tutorial or to the ordinary help.
    const struct {
        std::string first, second;
        bool tutorial;
    } cases[]{
        {"action", "action", true},
        {"timerush", "action", true},
        {"action", "help", true},
        {"help", "timerush", false},
    };
    open();
    press("play");
    for (const auto& [first, second, tutorial] : cases) {
        SCOPED_TRACE(first + " then " + second);
        // The tutorial uses the flag up, so each round sets it again.
        states().setIsFirstPlay(true);
        const int clicks = countClicks(audio);
        tap(button(first));
        tap(button(second));
        tick();
        const auto* help = findOnStage<KLVHelpScene>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getIsFirstRun(), tutorial);
        // Help opened from its own button leaves the flag set, so a mode pressed later still
        // begins with the tutorial.
        EXPECT_EQ(states().getIsFirstPlay(), !tutorial);
        EXPECT_EQ(countClicks(audio), clicks + 1);
        pressBack();
        tick();
        ASSERT_EQ(liveButtons(), CHOICE);
    }
}

TEST_F(MainMenuTest, ASavedGameOpensThePopUpAndBothWaysBackCloseIt) {
    open();
    states().setIsFirstPlay(false);
    states().setTrGameRestore("#");
    press("play");
    const std::function<void()> waysBack[]{[this] { pressBack(); }, [this] { press("back"); }};
    for (const auto& goBack : waysBack) {
        press("timerush");
        EXPECT_EQ(liveButtons(), POPUP);
        goBack();
        tickSeconds(SLIDE_SECONDS);
        EXPECT_EQ(liveButtons(), withContact(CHOICE));
    }
    // Closing the pop-up decides nothing: the saved game must still be there after both ways back.
    EXPECT_EQ(states().getTrGameRestore(), "#");
}

} // namespace
} // namespace kelvora
