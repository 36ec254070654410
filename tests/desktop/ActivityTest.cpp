/*
 * Plays the whole game through the desktop's activity with taps, back presses and ticks, then
 * looks at the stage, the overlay above it and the stored states. The base fixture launches in its
 * constructor, so work that the launch must find already done goes in through `prepare`. Tests
 * then wait for the loading cover to go before they use the menu, because its buttons are not
 * there earlier. Panels are searched for in the overlay and game screens on the stage, which lets
 * a test tell a warning from the game beneath it. The tests near the end check the words and the
 * layout of warnings without launching the activity.
 */
#include "desktop/Activity.h"

#include "Classes/action/KLVPlayActionScene.h"
#include "Classes/core/BuildSettings.h"
#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/core/WallClock.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/help/KLVHelpContent.h"
#include "Classes/help/KLVHelpScene.h"
#include "Classes/menus/QuitLayer.h"
#include "Classes/pieces/CartSprite.h"
#include "Classes/play/PlayScene.h"
#include "Classes/save/SaveFileName.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "desktop/LoadingCover.h"
#include "desktop/Panel.h"
#include "desktop/SaveWarning.h"
#include "desktop/ScorePanel.h"
#include "engine/app/MessageBox.h"
#include "engine/files/Files.h"
#include "engine/input/InputDispatcher.h"
#include "jni/Exports.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OnStage.h"

#include <fstream>

namespace kelvora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

/// The real game with the desktop's activity around it.
class ActivityTest : public EngineTest {
protected:
    /// `prepare` runs before the launch. The game seeds its generator from the clock, which stands
    /// still here, as for the other tests of the game, so that every run deals the same boards.
    explicit ActivityTest(const std::function<void()>& prepare = nullptr) {
        // This comes ahead of the launch so that folders, files and settings changed here are what
        // the starting game meets. The body of a derived constructor would be too late for that.
        if (prepare)
            prepare();
        fixCurrentTime(SEED);
        activity.launch(PHONE);
    }
    ~ActivityTest() override {
        // Members are destroyed after this body, so the activity still exists while the game shuts
        // down, and the clock is still fixed. Releasing the clock comes last.
        shutDownGame();
        fixCurrentTime(std::nullopt);
    }

    static constexpr std::time_t SEED = 1;

    // Searches the director's overlay, where the cover and the panels lie, and not the running
    // scene. The list is empty when there is none of that type.
    template <class T>
    static std::vector<T*> above() {
        return findAll<T>(Director::shared().getOverlay());
    }

    // A failed ASSERT leaves this helper and not the test that called it. A caller that must not
    // go on has to ask HasFatalFailure() itself.
    void waitForMenu() {
        ASSERT_TRUE(tickUntil([] { return above<LoadingCover>().empty(); }));
    }

    // Collects the labels of all panels at once, in the order in which findAll() meets them, empty
    // texts included. An exact comparison therefore also shows that no further panel has opened.
    static std::vector<std::string> panelTexts() {
        std::vector<std::string> texts;
        for (const Label* label : above<Label>())
            texts.push_back(label->getText());
        return texts;
    }

    /// Taps the topmost label of that text.
    void press(std::string_view text) {
        // A later match replaces an earlier one, so with two panels open the label of the upper
        // one is taken. This is what lets a test press "Clear" on the score panel and then "Clear"
        // again on the question above it.
        const Label* found = nullptr;
        for (const Label* label : above<Label>())
            found = label->getText() == text ? label : found;
        tap(found);
        tick();
    }

    // Declared before the activity, whose callback writes to it: members are destroyed in reverse
    // order, so the list outlives the callback.
    std::vector<std::string> opened;
    // Takes the place of the browser. It notes each link it is handed and reports failure for
    // those that contain "broken", which is how a test brings about the case of a browser that
    // does not open.
    Activity activity{[this](const std::string& link) {
        opened.push_back(link);
        return link.find("broken") == std::string::npos;
    }};
};

TEST_F(ActivityTest, TheCoverStaysUntilTheMenuIsThere) {
    tickSeconds(6.9);
    EXPECT_THAT(above<LoadingCover>(), Not(IsEmpty()));
    EXPECT_EQ(findButton("main_btn_play_nor"), nullptr);
    waitForMenu();
    EXPECT_NE(findButton("main_btn_play_nor"), nullptr);
    EXPECT_EQ(application().getCurrentAppVersion(), buildSettings().version);
}

TEST_F(ActivityTest, TheStoreGivesTenMinersUnlessItIsDeclined) {
    waitForMenu();
    tap(findButton("main_btn_store_nor"));
    press("Cancel");
    application().openCoinCar();
    activity.backPressed();
    tick();
    // Neither Cancel nor the back key has given anything, so the count is still the 10 that the
    // game began with. Take Ten then makes it 20.
    EXPECT_EQ(states().getMoney(), 10);

    tap(findButton("main_btn_store_nor"));
    press("Take Ten");
    EXPECT_EQ(states().getMoney(), 20);
    EXPECT_THAT(above<Panel>(), IsEmpty());
}

TEST_F(ActivityTest, TheStoreOpensFromTheCartAndRescuesAGameThatRanOutOfTime) {
    waitForMenu();
    // With no miners left, both the cart and the Yes of the later question lead to the store.
    states().setMoney(0);
    states().setGameMode(GAME_MODE_TIME_RUSH);
    show(screens::makeGame());
    tickSeconds(10);
    tap(findOnStage<CartSprite>());
    tickSeconds(1);
    press("Cancel");
    ASSERT_NE(findOnStage<KLVPauseScene>(), nullptr);
    activity.backPressed();

    ASSERT_TRUE(tickUntil([] { return findOnStage<KLVAskForHelp>() != nullptr; }, 70));
    tap(findButton("askforhelp_btn_ok_normal"));
    tap(findButton("askforhelp_btn_store_normal"));
    press("Take Ten");
    // The store brings the miners from 0 to 10 and the rescue spends one of them, which leaves 9
    // once play goes on.
    EXPECT_TRUE(tickUntil([] { return states().getMoney() == 9; }));
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
}

TEST_F(ActivityTest, APanelKeepsTouchesAndTheBackKeyFromTheGame) {
    waitForMenu();
    showMessageBox("Some news", "");
    tap(findButton("main_btn_store_nor"));
    // The three labels belong to the message box alone. Had the tap reached the store button
    // beneath, the labels of the store's panel would be in the list too.
    EXPECT_THAT(panelTexts(), ElementsAre("OK", "", "Some news"));

    // The first press is used up by the panel, so the quit dialog must not be there yet. With no
    // panel left, the second press reaches the game and opens it.
    activity.backPressed();
    EXPECT_THAT(above<Panel>(), IsEmpty());
    EXPECT_EQ(findButton("quit_button_exit"), nullptr);
    activity.backPressed();
    EXPECT_NE(findButton("quit_button_exit"), nullptr);
}

TEST_F(ActivityTest, TheScoreListsAreShownAndClearedOnlyAfterAsking) {
    waitForMenu();
    application().saveScore(700, GAME_MODE_ACTION, "Ann");
    application().saveScore(450, GAME_MODE_TIME_RUSH, "Zoë");
    tap(findButton("main_btn_highscore_nor"));
    EXPECT_THAT(panelTexts(), IsSupersetOf({"Ann", "700", "Zoë", "450"}));

    // Clear puts a question on top of the lists, and the next press goes to that question. Cancel
    // must leave the stored text as it was, score first and name after the comma.
    press("Clear");
    press("Cancel");
    EXPECT_EQ(states().getScoreListTR(), "450,Zoë");
    press("Clear");
    press("Clear");
    EXPECT_EQ(states().getScoreListTR(), "");
    EXPECT_THAT(panelTexts(), Not(Contains("Zoë")));
    press("Close");

    // Both lists are empty by now, so the new Action score fills one of them and the Time Rush
    // list shows its text for no scores.
    application().submitScoreToScoreloop(700, GAME_MODE_ACTION, "Ann");
    EXPECT_THAT(panelTexts(), IsSupersetOf({"Ann", "No scores yet"}));
}

TEST_F(ActivityTest, OnlyWebLinksReachTheBrowserAndAnythingElseGetsANotice) {
    application().openURL("https://a.example/game");
    EXPECT_THAT(above<Panel>(), IsEmpty());

    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { application().openURL("http://broken.example"); }, "No web browser"},
        {[] { application().openURL("file:///etc/passwd"); }, "not available"},
        {[] { application().openRateUS(); }, "not available"},
        {[] { application().showContactUs(); }, "Mail"}};
    for (const auto& [ask, notice] : cases) {
        ask();
        EXPECT_THAT(panelTexts(), Contains(HasSubstr(notice)));
        press("OK");
    }
    // The broken link is in the list because the callback was asked before it reported failure.
    // The file link is missing because it was turned away earlier, without asking the callback.
    EXPECT_THAT(opened, ElementsAre("https://a.example/game", "http://broken.example"));
}

/// How a click follows the one before: as a press of its own, which every touch of a touch screen
/// is, or as the second of a double click that the desktop counts, however slow the player's
/// setting lets it be.
struct FollowingClick {
    // Ticks that pass between the first click and this one.
    int gapTicks;
    // The count handed to tap() with this click: 1 for a press of its own, 2 for the second of a
    // double click.
    int clicks;
};

/// A player in a hurry, whose clicks follow one another 50 or 200 ms apart, or who double-clicks.
class QuickPlayerTest : public ActivityTest {
public:
    static constexpr int QUICK_GAPS[] = {3, 12}; // in ticks
    // At 60 ticks a second these are separate presses after 50 and 200 ms, and double clicks after
    // 150, 300, 450 and 1000 ms. The last ones reach well beyond the separate presses because a
    // click counted as a second one has to be recognised by its count, not by its gap.
    static constexpr FollowingClick FOLLOWING_CLICKS[] = {{3, 1},  {12, 1}, {9, 2},
                                                          {18, 2}, {27, 2}, {60, 2}};

    QuickPlayerTest() {
        // Puts the dispatcher's own settling time in force, since these tests depend on how it
        // treats clicks that come soon after a change of screen.
        InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    }
    // buildSettings() hands out a reference to settings shared by the whole program, and one of
    // the cases below changes the quit link in them. Without this the change would carry over into
    // later tests.
    ~QuickPlayerTest() override { buildSettings() = settingsBefore; }

    // Throws when the node is missing, because an ASSERT cannot be used in a function that returns
    // a value. The exception ends the test with a message instead of reading through a null
    // pointer.
    static Point centreOf(const Node* node) {
        if (!node)
            throw std::invalid_argument("there is no such node to click");
        return centreInWindow(*node);
    }
    static Point button(std::string_view key) { return centreOf(findButton(key)); }
    static Point sceneButton(std::string_view file, std::string_view handler) {
        return centreOf(findSceneButton(file, handler));
    }
    /// The topmost label of that text above the game.
    static Point panelLabel(std::string_view text) {
        // As in press(), the last match wins. The function gives the place without tapping it, so
        // that the caller can choose the moment and the click count.
        const Label* found = nullptr;
        for (const Label* label : above<Label>())
            found = label->getText() == text ? label : found;
        return centreOf(found);
    }
    // Being found is not enough: a button can exist while it lies outside the window, so its
    // position is checked as well.
    static bool isShown(std::string_view key) {
        const MenuItem* item = findButton(key);
        return item && isInWindow(*item);
    }

    /// Waits as a player who looks before pressing.
    void settle() { tickSeconds(0.5); }

    // Goes from the menu to the choice of modes. The pause before the tap keeps this click from
    // counting as one that follows too closely on the menu's arrival, and the pause after it does
    // the same for the caller's next click.
    void toChoice() {
        waitForMenu();
        states().setIsFirstPlay(false);
        settle();
        tap(button("main_btn_play_nor"));
        settle();
    }

    // Puts up the game scene directly, without passing through the choice of modes. The mode has
    // to be set first, because makeGame() is not told it.
    void toGame(GAME_MODE mode) {
        waitForMenu();
        states().setIsFirstPlay(false);
        states().setGameMode(mode);
        show(screens::makeGame());
    }

    using ActivityTest::above;
    using ActivityTest::panelTexts;
    using ActivityTest::waitForMenu;

    // Filled in by a case's preparation and read by its check, so that the check can compare with
    // the count just before the first click.
    int minersBefore = 0;

private:
    const BuildSettings settingsBefore = buildSettings();
};

/// A click on a button that changes the screen, followed at once by one on what the new screen
/// has put in its place, which does nothing.
struct DoubleClick {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    std::string name;
    /// Leads from the menu to the screen of the first click.
    std::function<void(QuickPlayerTest&)> prepare;
    // A function and not a point, because the button has no place until `prepare` has led to its
    // screen.
    std::function<Point()> first;
    /// Found once the first click has changed the screen; null for the place of the first.
    std::function<Point()> second;
    /// That the second click has done nothing.
    std::function<void(QuickPlayerTest&)> check;
};

// The test framework finds this by argument lookup, which is why it stands in the same namespace
// as the type. Without it, failures would show the parameter as raw bytes.
void PrintTo(const DoubleClick& click, std::ostream* out) {
    *out << click.name;
}

void PrintTo(const FollowingClick& following, std::ostream* out) {
    *out << "click " << following.clicks << " after " << following.gapTicks << " ticks";
}

class DoubleClickTest
    : public QuickPlayerTest,
      public testing::WithParamInterface<std::tuple<DoubleClick, FollowingClick>> {};

// Turns the ticks into milliseconds: 3 ticks give "PauseMenuOntoPlayAfter50ms", and a double click
// after 9 gives "PauseMenuOntoPlayAfter150msAsItsSecondClick". The ending is needed for the names
// to tell the two kinds of click apart.
std::string nameOf(const testing::TestParamInfo<DoubleClickTest::ParamType>& info) {
    const auto& [click, following] = info.param;
    return click.name + "After" + std::to_string(following.gapTicks * 1000 / TICKS_PER_SECOND) +
           "ms" + (following.clicks > 1 ? "AsItsSecondClick" : "");
}

/// A mode with a saved game: its button opens the pop-up, whose item lies where the mode's was.
DoubleClick ontoThePopUp(GAME_MODE mode, const std::string& popUpItem,
                         const std::string& itemName) {
    const bool action = mode == GAME_MODE_ACTION;
    const auto savedGame = [action] {
        return action ? states().getAcGameRestore() : states().getTrGameRestore();
    };
    return {(action ? "ActionOntoThePopUps" : "TimeRushOntoThePopUps") + itemName,
            [action](QuickPlayerTest& test) {
                // The save must exist before the choice is shown and its button pressed, for it is
                // what makes that button open the pop-up. The "#" is just a mark to recognise
                // later and is not meant to be loaded.
                action ? states().setAcGameRestore("#") : states().setTrGameRestore("#");
                test.toChoice();
            },
            [action] {
                return QuickPlayerTest::button(action ? "main_btn_action_nor"
                                                      : "main_btn_timerush_nor");
            },
            [popUpItem] { return QuickPlayerTest::button("main_btn_" + popUpItem + "_nor"); },
            [savedGame](QuickPlayerTest&) {
                // An unchanged mark shows that the saved game has not been replaced, and the
                // missing play scene that neither item of the pop-up has started a game.
                EXPECT_EQ(savedGame(), "#");
                EXPECT_EQ(findOnStage<PlayScene>(), nullptr);
            }};
}

// Built before any test runs and so before there is a game, which is why the rows hold functions
// and no places or nodes. Each row gets a freshly launched game for each kind of second click.
const DoubleClick doubleClicks[] = {
    ontoThePopUp(GAME_MODE_TIME_RUSH, "newgame", "NewGame"),
    ontoThePopUp(GAME_MODE_ACTION, "resume", "Resume"),
    {"PauseMenuOntoPlay",
     [](QuickPlayerTest& test) {
         test.toGame(GAME_MODE_TIME_RUSH);
         test.tickSeconds(5);
         test.pressBack();
         test.tickSeconds(1);
     },
     [] { return QuickPlayerTest::sceneButton("pauseScene.scnb", "btnMenuPressed"); },
     [] { return QuickPlayerTest::button("main_btn_play_nor"); },
     [](QuickPlayerTest&) {
         EXPECT_TRUE(QuickPlayerTest::isShown("main_btn_play_nor"));
         // Play would have brought the mode buttons into the window, so their absence shows that
         // the second click did not press it. The filled save shows that leaving through Menu kept
         // the game.
         EXPECT_FALSE(QuickPlayerTest::isShown("main_btn_timerush_nor"));
         EXPECT_NE(states().getTrGameRestore(), "");
     }},
    {"QuitCancelOntoHighScores",
     [](QuickPlayerTest& test) {
         test.waitForMenu();
         test.pressBack();
         test.settle();
     },
     [] { return QuickPlayerTest::button("quit_button_cancel"); },
     [] { return QuickPlayerTest::button("main_btn_highscore_nor"); },
     [](QuickPlayerTest&) { EXPECT_THAT(QuickPlayerTest::above<ScorePanel>(), IsEmpty()); }},
    {"TakeTenOntoPlay",
     [](QuickPlayerTest& test) {
         test.waitForMenu();
         test.settle();
         test.tap(QuickPlayerTest::button("main_btn_store_nor"));
         test.settle();
         test.minersBefore = states().getMoney();
     },
     [] { return QuickPlayerTest::panelLabel("Take Ten"); },
     [] { return QuickPlayerTest::button("main_btn_play_nor"); },
     [](QuickPlayerTest& test) {
         // Ten more miners prove that the first click did count. Play still being in view proves
         // that the second did not press it.
         EXPECT_EQ(states().getMoney(), test.minersBefore + 10);
         EXPECT_TRUE(QuickPlayerTest::isShown("main_btn_play_nor"));
     }},
    {"TimesUpYesOntoAJewel",
     [](QuickPlayerTest& test) {
         test.toGame(GAME_MODE_TIME_RUSH);
         // If the question does not come, this leaves the lambda with a fatal failure, which the
         // test body looks for before it clicks.
         ASSERT_TRUE(test.tickUntil([] { return findOnStage<KLVAskForHelp>() != nullptr; }, 70));
         test.settle();
     },
     [] { return QuickPlayerTest::button("askforhelp_btn_ok_normal"); }, nullptr,
     [](QuickPlayerTest&) { EXPECT_FALSE(findOnStage<PlayScene>()->input.holdsJewel()); }},
    {"HelpBackOnTheSecondPageOntoMenu",
     [](QuickPlayerTest& test) {
         test.toChoice();
         test.tap(QuickPlayerTest::button("main_btn_help_nor"));
         test.settle();
         // Moves the help on by one page first, so that the Back of the first click has a page to
         // return to. A second click that got through would press Menu and leave the help.
         test.tap(QuickPlayerTest::sceneButton("helpScene.scnb", "btnRightPressed"));
         test.settle();
     },
     [] { return QuickPlayerTest::sceneButton("helpScene.scnb", "btnLeftPressed"); },
     [] { return QuickPlayerTest::sceneButton("helpScene.scnb", "btnMenuPressed"); },
     [](QuickPlayerTest&) { EXPECT_NE(findOnStage<KLVHelpScene>(), nullptr); }},
    {"QuitTryOntoTheNoticeThatFollows",
     [](QuickPlayerTest& test) {
         // The address contains "broken", which the fixture's callback refuses. Try therefore
         // brings up a notice, whose OK is the target of the second click.
         buildSettings().quitDialogLink = "https://broken.example/";
         test.waitForMenu();
         test.pressBack();
         test.settle();
     },
     [] { return QuickPlayerTest::button("quit_button_try"); },
     [] { return QuickPlayerTest::panelLabel("OK"); },
     [](QuickPlayerTest&) {
         // The notice must still be open: had OK been pressed, its text would be gone from the
         // overlay.
         EXPECT_THAT(QuickPlayerTest::panelTexts(), Contains(HasSubstr("No web browser")));
     }},
};

TEST_P(DoubleClickTest, TheSecondClickPressesNothingThatTheFirstBroughtOn) {
    const auto& [click, following] = GetParam();
    click.prepare(*this);
    // A failed ASSERT inside `prepare` has ended just that function. Stopping here keeps the
    // clicks from landing on a screen that was not reached.
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the click, because the button may be gone afterwards and some rows use the same
    // place for the second click.
    const Point first = click.first();
    tap(first);
    tick(following.gapTicks);
    // The second place is looked up now, after the gap, because its button belongs to the screen
    // that the first click brought on.
    tap(click.second ? click.second() : first, following.clicks);
    // Gives a click that was wrongly accepted time to show its effect, so that the check cannot
    // pass merely by looking too early.
    settle();
    click.check(*this);
}

// Eight rows with six kinds of following click make 48 tests.
INSTANTIATE_TEST_SUITE_P(QuickPlayer, DoubleClickTest,
                         testing::Combine(testing::ValuesIn(doubleClicks),
                                          testing::ValuesIn(QuickPlayerTest::FOLLOWING_CLICKS)),
                         nameOf);

// The counterpart of the tests above: clicks are held back after a change of screen, yet two quick
// ones within a screen must both work. The help pages and the sound switch are tried with each gap
// and count.
TEST_F(QuickPlayerTest, QuickClicksWithinOneScreenEachCount) {
    toChoice();
    for (const auto& [gapTicks, clicks] : FOLLOWING_CLICKS) {
        SCOPED_TRACE(testing::Message() << gapTicks << " ticks, click " << clicks);
        tap(button("main_btn_help_nor"));
        settle();
        for (int click = 1; click <= 2; ++click) {
            tap(sceneButton("helpScene.scnb", "btnRightPressed"), click == 1 ? 1 : clicks);
            tick(gapTicks);
        }
        // Each opening of the help starts at index 0, so two accepted clicks give 2. A lost second
        // click would leave 1.
        EXPECT_EQ(findOnStage<KLVHelpContent>()->getHelpIndex(), 2);
        pressBack();
        settle();
    }

    pressBack();
    settle();
    tap(button("main_btn_setting_nor"));
    settle();
    const bool soundsBefore = states().getIsSounds();
    for (const auto& [gapTicks, clicks] : FOLLOWING_CLICKS) {
        SCOPED_TRACE(testing::Message() << gapTicks << " ticks, click " << clicks);
        tap(button("main_btn_sound_nor"));
        EXPECT_NE(states().getIsSounds(), soundsBefore);
        tick(gapTicks);
        tap(button("main_btn_sound_nor"), clicks);
        // The first tap flips the setting and the second flips it back, so each round ends where
        // it began and the next can compare with the same value.
        EXPECT_EQ(states().getIsSounds(), soundsBefore);
    }
}

// Next clicked five times 0.3 s apart turns five pages, whether the desktop counts the clicks as
// one series or each as a press of its own: the page that each click brings leaves Next standing.
TEST_F(QuickPlayerTest, EachOfFiveQuickClicksOnNextTurnsAPage) {
    toChoice();
    for (const bool series : {true, false}) {
        SCOPED_TRACE(series ? "one series" : "presses of their own");
        tap(button("main_btn_help_nor"));
        settle();
        const int pageBefore = findOnStage<KLVHelpContent>()->getHelpIndex();
        for (int click = 1; click <= 5; ++click) {
            // In a series the counts run from 1 to 5; otherwise each click carries 1.
            tap(sceneButton("helpScene.scnb", "btnRightPressed"), series ? click : 1);
            tick(InputDispatcher::SETTLING_TICKS);
        }
        // Compared with the page at the start of the round, so a single lost click is enough to
        // fail.
        EXPECT_EQ(findOnStage<KLVHelpContent>()->getHelpIndex(), pageBefore + 5);
        pressBack();
        settle();
    }
}

// A player who keeps clicking one spot of the board as the time runs out, at any pace that the
// desktop counts as one long series, answers nothing on the Time's Up question that comes under
// the pointer, however long the series goes on; a press of its own, once the question has been
// seen, answers it. Each Yes buys the time until the question comes again.
TEST_F(QuickPlayerTest, HammeringTheBoardIntoTheTimesUpQuestionAnswersNothingOnIt) {
    // Each Yes costs one miner. There is one before the loops and one for each of the two spots
    // with three paces, seven in all, so 10 leave 3 and no Yes leads to the store.
    states().setMoney(10);
    toGame(GAME_MODE_TIME_RUSH);
    const auto asked = [] { return findOnStage<KLVAskForHelp>() != nullptr; };
    ASSERT_TRUE(tickUntil(asked, 70));
    // Read while the question is up, since its buttons can be found then. The points stay valid as
    // places on the board once the question has gone.
    const Point spots[] = {button("askforhelp_btn_ok_normal"), button("askforhelp_btn_no_normal")};
    // Answers with a single press after a pause, which makes it distinct from the clicks before
    // it. The miner spent and the return to play show that the answer was taken.
    const auto answerYes = [&] {
        const int miners = states().getMoney();
        settle();
        tap(spots[0]);
        EXPECT_TRUE(tickUntil([&] { return states().getMoney() == miners - 1; }, 2));
        EXPECT_FALSE(asked());
        EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
    };
    // Closes the first question, which was needed for the places of its buttons, so that the
    // hammering starts on the running board.
    answerYes();
    for (const Point spot : spots) {
        for (const int gapTicks : {3, 12, 24}) {
            SCOPED_TRACE(testing::Message()
                         << "every " << gapTicks << " ticks at " << spot.x << "," << spot.y);
            const int miners = states().getMoney();
            int click = 0;
            int ticksAsked = 0;
            // Goes on until the question has been under the pointer for 180 ticks. At a gap of 24
            // that takes eight clicks, since seven make just 168; at a gap of 3 it takes sixty.
            while (ticksAsked < 3 * TICKS_PER_SECOND) {
                // The count keeps rising across the arrival of the question, which makes the
                // clicks before and after it one series.
                tap(spot, ++click);
                tick(gapTicks);
                if (asked())
                    ticksAsked += gapTicks;
                // Keeps the loop from running forever. At the quickest pace the limit of 1200
                // clicks amounts to 3600 ticks, a full minute.
                ASSERT_LT(click, 20 * TICKS_PER_SECOND) << "the question never came";
            }
            EXPECT_TRUE(asked());
            // The two spots would fail in different ways: a No taken by mistake would change the
            // play state, a Yes would also spend a miner.
            EXPECT_EQ(states().getGamePlayState(), GAME_STATE_ASK_FOR_HELP);
            EXPECT_EQ(states().getMoney(), miners);
            answerYes();
        }
    }
}

// As a phone's back key does, Escape goes back one step for each press, however quick.
TEST_F(QuickPlayerTest, EachBackPressGoesBackOneStep) {
    // A saved game makes the mode button open the pop-up, which adds the first of the three steps
    // back that the loop below needs.
    states().setTrGameRestore("#");
    toChoice();
    for (const int gapTicks : QUICK_GAPS) {
        SCOPED_TRACE(gapTicks);
        tap(button("main_btn_timerush_nor"));
        settle();
        ASSERT_TRUE(isShown("main_btn_resume_nor"));
        // The three presses close the pop-up, leave the choice of modes and open the quit dialog.
        // One press lost or counted twice would end on another screen.
        for (int press = 0; press < 3; ++press) {
            activity.backPressed();
            tick(gapTicks);
        }
        settle();
        EXPECT_NE(findOnStage<QuitLayer>(), nullptr);
        EXPECT_TRUE(isShown("main_btn_play_nor"));
        // Closes the quit dialog, and Play then returns to the choice, where the next round
        // expects to begin.
        activity.backPressed();
        settle();
        tap(button("main_btn_play_nor"));
        settle();
    }
    EXPECT_EQ(states().getTrGameRestore(), "#");
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::SizeIs;

/// The saves go to a folder that can be made to refuse them: as a plain file it takes none.
class SaveWarningTest : public ActivityTest {
protected:
    SaveWarningTest()
        : ActivityTest([] {
              // The subfolder is what refuseSaves() deletes and replaces, so the folder around it
              // is left alone. Both steps run before the launch, whose first save therefore
              // already fails.
              files::setWritableDirectory(files::getWritableDirectory() / "data");
              refuseSaves();
          }) {}

    static void refuseSaves() {
        // Removes whatever is there, earlier saves included, and puts a plain file in its place.
        // No file can be created beneath a plain file, not even by a user whom permissions would
        // not stop.
        fs::remove_all(files::getWritableDirectory());
        std::ofstream(files::getWritableDirectory()) << "not a folder";
    }

    static void takeSaves() {
        // Takes away the plain file that refuseSaves() left, since a folder cannot be created
        // under a name in use. The new folder is empty.
        fs::remove(files::getWritableDirectory());
        fs::create_directory(files::getWritableDirectory());
    }

    /// Makes the game save.
    static void play() { states().setMoney(states().getMoney() + 1); }

    /// Each refused save has its line on standard error, and nothing else went wrong.
    void takeSaveErrors() {
        // An empty list passes as well, because Each() has nothing to object to in it. What this
        // rules out is a line of another kind.
        EXPECT_THAT(takeErrors(), Each(AnyOf(HasSubstr("Cannot write"), HasSubstr("fail save"))));
    }
};

TEST_F(SaveWarningTest, TheFirstFailedSaveIsToldOnTheFirstScreenAndAgainOnlyAfterAGoodOne) {
    // The panel shows the shortened name, so the test looks for that and not for the full path.
    const std::string folder = SaveWarning::nameOf(files::getWritableDirectory());
    EXPECT_THAT(above<Panel>(), SizeIs(1));
    EXPECT_THAT(panelTexts(), Contains("Progress Not Saved"));
    EXPECT_THAT(panelTexts(), Contains(HasSubstr(folder)));
    press("OK");
    // This save fails as well, but the player has been told already, so no second panel may
    // appear.
    play();
    waitForMenu();
    EXPECT_THAT(above<Panel>(), IsEmpty());

    takeSaves();
    // A save that succeeds makes the next failure news again. Of the two failures that follow, the
    // first opens the panel and the second adds none.
    play();
    refuseSaves();
    play();
    play();
    EXPECT_THAT(above<Panel>(), SizeIs(1));
    // Each failure has its line on standard error as well.
    EXPECT_THAT(takeErrors(), Not(IsEmpty()));
}

/// How far the game has gone toward its end: the Time Rush clock, the Action bar.
float timeLeft() {
    if (auto* rush = findOnStage<KLVPlayTimeRushScene>())
        return static_cast<float>(rush->clock.remain_time);
    return findOnStage<KLVPlayActionScene>()->bar.barValue;
}

TEST_F(SaveWarningTest, AWarningOverAGameInProgressPausesIt) {
    waitForMenu();
    press("OK");
    for (const GAME_MODE mode : {GAME_MODE_TIME_RUSH, GAME_MODE_ACTION}) {
        // The saves have to work once in each round. Otherwise the failure below would count as
        // already told, and no warning would come.
        takeSaves();
        play();
        states().setGameMode(mode);
        show(screens::makeGame());
        tickSeconds(4);
        ASSERT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING) << mode;
        refuseSaves();
        // Switching the music stores the setting, which makes a save fail in the middle of play.
        tap(findOnStage<PlayScene>()->screen.musicButton);
        ASSERT_THAT(panelTexts(), Contains("Progress Not Saved")) << mode;

        tickSeconds(1);
        // Read after a second, once the pause has taken hold. From then on the value must not move
        // at all, so an exact comparison of floats is right here.
        const float left = timeLeft();
        tickSeconds(5);
        EXPECT_EQ(timeLeft(), left) << mode;
        EXPECT_NE(findOnStage<KLVPauseScene>(), nullptr) << mode;
        // Closing the warning must not start the game again: the pause dialog beneath stays, and
        // five more seconds leave the time as it was.
        press("OK");
        tickSeconds(5);
        EXPECT_EQ(timeLeft(), left) << mode;
        ASSERT_NE(findOnStage<KLVPauseScene>(), nullptr) << mode;

        // With the warning gone, the back key reaches the pause dialog and ends it. The changed
        // time below shows that the game really runs.
        activity.backPressed();
        tickSeconds(3);
        EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr) << mode;
        EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING) << mode;
        EXPECT_NE(timeLeft(), left) << mode;
    }
    takeSaveErrors();
}

TEST_F(SaveWarningTest, AGameThatTheStoreGivesBackBeneathTheWarningStaysPaused) {
    waitForMenu();
    press("OK");
    takeSaves();
    // Serves twice: with no miners, Yes has to go through the store, and as a save that succeeds
    // it lets the next failure be told.
    states().setMoney(0);
    states().setGameMode(GAME_MODE_TIME_RUSH);
    show(screens::makeGame());
    ASSERT_TRUE(tickUntil([] { return findOnStage<KLVAskForHelp>() != nullptr; }, 70));
    tap(findButton("askforhelp_btn_ok_normal"));
    tap(findButton("askforhelp_btn_store_normal"));
    // Has to come before Take Ten, so that it is the gift of the store whose save fails and raises
    // the warning.
    refuseSaves();
    press("Take Ten");
    ASSERT_THAT(panelTexts(), Contains("Progress Not Saved"));

    tickSeconds(3);
    // The question has been answered by the purchase, so what stands beneath the warning is a
    // pause and no longer the question.
    EXPECT_EQ(findOnStage<KLVAskForHelp>(), nullptr);
    EXPECT_NE(findOnStage<KLVPauseScene>(), nullptr);
    const float left = timeLeft();
    tickSeconds(5);
    EXPECT_EQ(timeLeft(), left);
    // The miner that rescues the game waits for play to go on.
    EXPECT_EQ(states().getMoney(), 10);
    press("OK");
    activity.backPressed();
    // Ten from the store less the one for the rescue, taken as soon as the pause has ended.
    EXPECT_TRUE(tickUntil([] { return states().getMoney() == 9; }));
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
    takeSaveErrors();
}

TEST_F(SaveWarningTest, AWarningOverAPausedGameLeavesItsOneDialogToPlayOn) {
    waitForMenu();
    press("OK");
    takeSaves();
    play();
    states().setGameMode(GAME_MODE_ACTION);
    show(screens::makeGame());
    tickSeconds(4);
    tap(findOnStage<PlayScene>()->screen.pauseButton);
    tickSeconds(1);
    refuseSaves();
    // The music button of the pause dialog stores its setting too, so this failure comes while the
    // game is already paused.
    tap(findSceneButton("pauseScene.scnb", "btnMusicPressed"));
    ASSERT_THAT(panelTexts(), Contains("Progress Not Saved"));
    press("OK");
    // The warning pauses a running game by opening this dialog, so here it must find the one that
    // is open and add none. With two, the single press of Play below would leave the game paused.
    EXPECT_THAT(findAll<KLVPauseScene>(Director::shared().getRunningScene()), SizeIs(1));
    tap(findSceneButton("pauseScene.scnb", "btnPlayPressed"));
    tickSeconds(1);
    EXPECT_EQ(findOnStage<KLVPauseScene>(), nullptr);
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
    takeSaveErrors();
}

/// The launch finds only copies that cannot be read: a save cut short, and the player's notes
/// under a save's name.
class DamagedSavesTest : public ActivityTest {
protected:
    DamagedSavesTest()
        : ActivityTest([] {
              // Written ahead of the launch, so that the starting game finds these files and no
              // readable save beside them.
              for (const auto& [index, bytes] : damaged())
                  std::ofstream(pathOf(index)) << bytes;
          }) {}

    static std::map<int, std::string> damaged() { return {{3, "PK\3\4\24"}, {4, "notes"}}; }

    // Builds the name from the current version and the index with the game's own type, so the file
    // looks like a save of this very version. The folder is asked for at each call.
    static fs::path pathOf(int index) {
        return files::getWritableDirectory() /
               SaveFileName{versionTagOf(buildSettings().version), index}.toString();
    }
};

TEST_F(DamagedSavesTest, ThePlayerIsToldThatTheGameBeginsAfreshAndTheCopiesAreKept) {
    const std::string folder = SaveWarning::nameOf(files::getWritableDirectory());
    // One panel covers both damaged copies.
    ASSERT_THAT(above<Panel>(), SizeIs(1));
    EXPECT_THAT(panelTexts(), Contains("Saves Could Not Be Read"));
    EXPECT_THAT(panelTexts(), Contains(AllOf(HasSubstr(folder), HasSubstr("afresh"))));
    press("OK");
    waitForMenu();
    EXPECT_THAT(above<Panel>(), IsEmpty());
    // The saves after the fresh start must work normally: no further panel opens and no problem
    // remains noted.
    states().setMoney(states().getMoney() + 1);
    states().setMoney(states().getMoney() + 1);
    EXPECT_THAT(above<Panel>(), IsEmpty());
    EXPECT_EQ(GameDataMananger::sharedGameDataMananger().getSaveProblem(), std::nullopt);
    for (const auto& [index, bytes] : damaged()) {
        // The damaged copies have been renamed with this ending and not rewritten, so their bytes
        // must match what was put there before the launch.
        const fs::path kept = pathOf(index).string() + ".unreadable";
        EXPECT_EQ(files::read(kept), bytes) << kept;
    }
    EXPECT_THAT(takeErrors(), Each(HasSubstr("set aside")));
}

TEST(SaveWarning, NamesTheFolderAsAPlayerKnowsItAndShortly) {
    const std::string home = std::getenv("HOME");
    const std::string deep = "/srv/" + std::string(300, 'd') + "/games/kelvora";
    // A folder under the home folder begins with "~" and loses its final slash, while one that
    // merely starts with the same letters is left whole. Long names keep at most their last 37
    // bytes after "...", beginning at a slash if there is one among them. In the last case those
    // 37 bytes would begin with the second half of the two-byte "é", so the cut moves on and 36
    // remain.
    const std::pair<std::string, std::string> cases[] = {
        {home + "/.local/share/kelvora/", "~/.local/share/kelvora"},
        {home + "x/kelvora", home + "x/kelvora"},
        {deep, ".../games/kelvora"},
        {"/srv/" + std::string(300, 'd'), "..." + std::string(37, 'd')},
        {"/srv/é" + std::string(36, 'd'), "..." + std::string(36, 'd')},
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(SaveWarning::nameOf(folder), name);

    // Whatever the fault, the text must name the folder in its short form, or a deep path would
    // flood the panel.
    for (const SaveFault fault :
         {SaveFault::diskFull, SaveFault::pathTooLong, SaveFault::unwritable, SaveFault::unreadable,
          SaveFault::setAside})
        EXPECT_THAT(SaveWarning::describe({fault, deep}), HasSubstr(".../games/kelvora"))
            << static_cast<int>(fault);
}

using PanelTest = EngineTest;

// A message keeps clear of its title and its button however long it is: at the size of the others
// where it fits, smaller where it would not.
TEST_F(PanelTest, ALongMessageStaysBetweenItsTitleAndItsButton) {
    // Puts the longest parts together: a folder that has to be shortened, a file name with the
    // largest 32-bit numbers and a cause with a long description.
    const std::string longest = SaveWarning::describe(
        {SaveFault::unreadable, "/srv/" + std::string(300, 'd') + "/KelvoraSavesForTheFamily",
         "GameData_2147483647_0_0_2147483647.xml",
         std::make_error_code(std::errc::value_too_large)});
    const std::pair<std::string, bool> cases[] = {
        {"That page is not available on the desktop.", true},
        {"The saves cannot be written in ...KelvoraSavesForTheWholeFamilyOnThisPC.", true},
        {longest, false},
    };
    for (const auto& [text, atFullSize] : cases) {
        SCOPED_TRACE(text);
        const Ref<Panel> panel = Panel::notice("Progress Not Saved", text);
        const auto labelOf = [&panel](std::string_view shown) {
            const std::vector<Label*> labels = findAll<Label>(panel.get());
            // Finds a label by its whole text, so a message has to stand in one label and must not
            // be split over several.
            return *std::ranges::find(labels, shown, &Label::getText);
        };
        const Label* title = labelOf("Progress Not Saved");
        const Label* body = labelOf(text);
        const Rect button = findAll<MenuItem>(panel.get()).at(0)->getBoundingBox();
        // Heights grow upwards here: the top of the message may reach the lower edge of the title,
        // and its bottom the upper edge of the button, but neither may pass it.
        EXPECT_LE(body->getBoundingBox().maxY(), title->getBoundingBox().y);
        EXPECT_GE(body->getBoundingBox().y, button.maxY());
        // 28 is the size of a message that fits. The long one must have another size, or the check
        // on its place would have been met without shrinking it.
        EXPECT_EQ(body->getFontSize() == 28, atFullSize) << body->getFontSize();
    }
}

// What keeps the saves from being read is told where it is, so that the player can mend it.
TEST(SaveWarning, CopiesThatCannotBeReadAreNamedWithTheirCause) {
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    EXPECT_EQ(SaveWarning::describe({SaveFault::unreadable, "/srv/kelvora", "GameData_1_0_0_4.xml",
                                     std::make_error_code(std::errc::io_error)}),
              "The save GameData_1_0_0_4.xml in /srv/kelvora cannot be read (Input/output error), "
              "and the saves there are left as they are.");
    // An empty file name means that the folder itself could not be listed, so the sentence speaks
    // of the saves as a whole. The words in brackets come from the error code's own message.
    EXPECT_EQ(SaveWarning::describe({SaveFault::unreadable, "/srv/kelvora", "", denied}),
              "The saves in /srv/kelvora cannot be listed (Permission denied), and are left as "
              "they are.");
    // No cause is given for this fault, and the text leaves out the file's name: it tells the
    // player the ending by which to recognise the copies that were kept.
    EXPECT_EQ(SaveWarning::describe(
                  {SaveFault::setAside, "/srv/kelvora", "GameData_1_0_0_4.xml.unreadable"}),
              "No save in /srv/kelvora can be read, so the game starts afresh. The damaged ones "
              "are kept there, with names that end in \".unreadable\".");
}

} // namespace
} // namespace kelvora
