// Whole visits to the game, by touches and the Back key alone.

#include "Classes/action/KLVPlayActionScene.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/help/KLVHelpScene.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "tests/menus/MenuTest.h"

#include <set>

namespace kelvora {
namespace {

using testing::ElementsAre;

// So many presses of the right button take a new player from the first page of the tutorial into
// the game.
constexpr int HELP_PAGES = 7;
// Game time, not real time: the limit within which a game that nobody touches must run into the
// call for help.
constexpr double LONGEST_IDLE_GAME_SECONDS = 600;

struct Visit {
    GAME_MODE mode;
    Size frame;
};

// Plays each journey once per mode and frame. The helpers read the mode from the parameter, so a
// test body names a mode only where the two differ.
class JourneyTest : public MenuTest, public testing::WithParamInterface<Visit> {
protected:
    static bool isAction() { return GetParam().mode == GAME_MODE_ACTION; }

    template <class Screen>
    bool reaches(double withinSeconds = 10) {
        return tickUntil([] { return findOnStage<Screen>() != nullptr; }, withinSeconds);
    }

    /// The play scene, if it is of the mode under test.
    static PlayScene* game() {
        // A scene of the other mode counts as none, so a null result also reveals that the wrong
        // mode was started.
        if (isAction())
            return findOnStage<KLVPlayActionScene>();
        return findOnStage<KLVPlayTimeRushScene>();
    }

    // A set compares boards whatever order the stage lists the jewels in. Equal descriptions would
    // merge into one, so a size of 72 also proves that 72 different jewels were described.
    static std::set<std::string> jewels() {
        std::set<std::string> described;
        for (const JewelsSprite* jewel : findAll<JewelsSprite>(game()))
            described.insert(jewel->toString());
        return described;
    }

    // The default argument is worked out at each call, so it follows the parameter of the running
    // test.
    static std::string savedGame(bool action = isAction()) {
        return action ? states().getAcGameRestore() : states().getTrGameRestore();
    }

    // ASSERT macros return from the function they stand in, so the helpers that use them must
    // return void.
    void launchToChoice() {
        launch(GetParam().frame);
        ASSERT_TRUE(reaches<KLVMainScene>());
        press("play");
    }

    void chooseMode() { press(isAction() ? "action" : "timerush"); }

    /// Leaving the tutorial with Back starts no game, and it does not come again.
    void launchToGame() {
        launchToChoice();
        chooseMode();
        pressBack();
        tick();
        ASSERT_EQ(liveButtons(), CHOICE);
        chooseMode();
        ASSERT_NE(game(), nullptr);
    }

    // The last second gives the dialog time to arrive, since pressInDialog insists that its button
    // lies inside the window.
    void pause() {
        tickSeconds(4);
        pressBack();
        ASSERT_TRUE(reaches<KLVPauseScene>());
        tickSeconds(1);
    }

    void pressInDialog(std::string_view sceneFile, std::string_view handler) {
        MenuItem* item = findSceneButton(sceneFile, handler);
        ASSERT_TRUE(item && isInWindow(*item)) << handler;
        tap(item);
        tick();
    }

    // Loses by doing nothing: the call for help must come by itself, is declined, and the
    // game-over screen has to follow within 60 seconds.
    void lose() {
        ASSERT_TRUE(reaches<KLVAskForHelp>(LONGEST_IDLE_GAME_SECONDS));
        tap(findButton("askforhelp_btn_no_normal"));
        ASSERT_TRUE(reaches<KLVGameOverScene>(60));
        tickSeconds(1);
    }
};

TEST_P(JourneyTest, ANewPlayerLearnsPausesQuitsResumesLosesAndFindsTheirName) {
    launchToChoice();
    chooseMode();
    for (int page = 0; page < HELP_PAGES; ++page) {
        pressInDialog("helpScene.scnb", "btnRightPressed");
        tickSeconds(0.5);
    }
    ASSERT_NE(game(), nullptr);

    pause();
    const std::set<std::string> board = jewels();
    // Leaving through the pause dialog is what saves the game; the board noted above must come
    // back after the game has been ended and launched again.
    pressInDialog("pauseScene.scnb", "btnMenuPressed");
    pressBack();
    tap(findButton("quit_button_exit"));
    ASSERT_TRUE(Director::shared().hasEnded());
    quit();

    launchToChoice();
    chooseMode();
    press("resume");
    EXPECT_EQ(board.size(), 72u);
    EXPECT_EQ(jewels(), board);

    lose();
    // Read before the name is entered, for comparison with the list after the relaunch.
    const int score = isAction() ? states().getScore() : states().getTrScore();
    tap(findOnStage<TextField>());
    // The name mixes a letter outside ASCII with characters that XML has to escape; the newline
    // finishes the input.
    Keyboard::shared().type("Zoë <&>\n");
    pressInDialog("gameoverScene.scnb", "btnMenuPressed");
    EXPECT_EQ(savedGame(), "");

    // A new launch shows that the list comes from the saved data and not from memory.
    relaunch();
    ASSERT_TRUE(reaches<KLVMainScene>());
    press("highscore");
    const std::string list = fmt::format("{},Zoë <&>", score);
    // The first argument is the Action list and the second the Time Rush list, so the mode that
    // was not played must stay empty.
    EXPECT_THAT(activity.callsOf("openScoreboardAct"),
                ElementsAre(fmt::format(R"(openScoreboardAct("{}", "{}"))", isAction() ? list : "",
                                        isAction() ? "" : list)));
}

TEST_P(JourneyTest, NewGameDropsOnlyThisModesSavedGameAndAnswersThePopUpOnce) {
    launchToGame();
    pause();
    const std::set<std::string> board = jewels();
    pressInDialog("pauseScene.scnb", "btnMenuPressed");
    // A marker in the other mode's slot, which must outlive the new game.
    if (isAction())
        states().setTrGameRestore("#other#");
    else
        states().setAcGameRestore("#other#");
    press("play");
    chooseMode();

    const int clicks = countClicks(audio);
    // No tick passes between the two taps, so the second reaches the pop-up before the scene can
    // change. It must neither click nor bring the old game back.
    tap(button("newgame"));
    tap(button("resume"));
    EXPECT_EQ(countClicks(audio), clicks + 1);
    EXPECT_EQ(savedGame(), "");
    EXPECT_EQ(savedGame(!isAction()), "#other#");
    tickSeconds(0.5);
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(jewels(), board);
}

// As a second press in the frame of the pop-up's Resume would: the resumed game starts, and no
// other choice of the menu counts any more.
TEST_P(JourneyTest, ThePopUpsChoiceIsTheOnlyOneTheMenuTakes) {
    // Handlers are called directly, since a tap would have to get past the state of the buttons
    // first.
    const std::pair<std::string, std::function<void(KLVMainScene&)>> laterChoices[] = {
        {"help", [](KLVMainScene& menu) { menu.btnHelpPressed(&menu); }},
        {"action", [](KLVMainScene& menu) { menu.btnActionPressed(&menu); }},
        {"timerush", [](KLVMainScene& menu) { menu.btnTimeRushPressed(&menu); }},
    };
    // One launch serves all rounds: each pauses and leaves the game that the round before it
    // resumed.
    launchToGame();
    for (const auto& [name, choose] : laterChoices) {
        SCOPED_TRACE("resume, then " + name);
        pause();
        const std::set<std::string> board = jewels();
        pressInDialog("pauseScene.scnb", "btnMenuPressed");
        ASSERT_TRUE(reaches<KLVMainScene>());
        press("play");
        chooseMode();
        ASSERT_EQ(liveButtons(), POPUP);

        auto* menu = findOnStage<KLVMainScene>();
        const int clicks = countClicks(audio);
        menu->btnResumeGamePressed(menu);
        choose(*menu);
        tick();
        EXPECT_EQ(countClicks(audio), clicks + 1);
        // The resumed game must win over the later choice, with the same board and without the
        // help screen.
        EXPECT_EQ(findOnStage<KLVHelpScene>(), nullptr);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(jewels(), board);
    }
}

TEST_P(JourneyTest, BackPausesAndBackGoesOn) {
    launchToGame();
    pause();
    pressBack();
    tickSeconds(1);
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
    EXPECT_TRUE(game()->isPlaying());
}

TEST_P(JourneyTest, APurchaseRescuesTheGameAndRestartBeginsAnotherOfTheSameMode) {
    launchToGame();
    // With no miners left, accepting help leads to the store button instead of a rescue.
    states().setMoney(0);
    ASSERT_TRUE(reaches<KLVAskForHelp>(LONGEST_IDLE_GAME_SECONDS));
    tap(findButton("askforhelp_btn_ok_normal"));
    tap(findButton("askforhelp_btn_store_normal"));
    reportPurchase(2);
    // Two are bought and the rescue takes one: 0 + 2 - 1 = 1.
    EXPECT_TRUE(tickUntil([] { return states().getMoney() == 1; }));
    EXPECT_TRUE(game()->isPlaying());

    lose();
    tap(findSceneButton("gameoverScene.scnb", "btnRestartPressed"));
    // Back arrives before the tick that puts the new scene on the stage. The delegate is already
    // the new game, and its state must still be the start, not a pause.
    pressBack();
    const auto* next = static_cast<PlayScene*>(application().getGameDelegate());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->getIsReplay());
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_START);
    tick();
    EXPECT_EQ(game(), next);
    // No name was typed, so the score is listed under the default one. The expression has to match
    // the whole list, which therefore holds this one entry.
    EXPECT_THAT(isAction() ? states().getScoreListAC() : states().getScoreListTR(),
                testing::MatchesRegex("[0-9]+,Player1"));
}

INSTANTIATE_TEST_SUITE_P(BothModes, JourneyTest,
                         testing::Values(Visit{GAME_MODE_ACTION, PHONE},
                                         Visit{GAME_MODE_ACTION, TALL_PHONE},
                                         Visit{GAME_MODE_TIME_RUSH, PHONE},
                                         Visit{GAME_MODE_TIME_RUSH, TALL_PHONE}));

} // namespace
} // namespace kelvora
