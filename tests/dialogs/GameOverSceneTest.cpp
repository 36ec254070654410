/*
 * Plays the screen shown after a lost game: what it displays, how the player's name is typed, and
 * how the score enters the lists. The function lose sets the mode and score in the shared states,
 * registers the fixture as game delegate and shows the screen, so launch has to come before it.
 * The tests then tap, type, leave or go to the background, and read the results back from the
 * states, the application and the recorded calls of the activity. Names and lists outlive a
 * screen, which is why loops over modes or ways out clear them between rounds.
 */
#include "Classes/dialogs/KLVGameOverScene.h"

#include "Classes/core/Screens.h"
#include "Classes/menus/KLVMainScene.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr std::string_view SCENE_FILE = "gameoverScene.scnb";

class GameOverSceneTest : public GameTest, public KLVGameDelegate {
protected:
    /// Ends a game of that mode; the other mode's score is one that must not be seen.
    void lose(GAME_MODE mode, int score) {
        states().setGameMode(mode);
        states().setScore(mode == GAME_MODE_ACTION ? score : 99999);
        states().setTrScore(mode == GAME_MODE_ACTION ? 99999 : score);
        application().setGameDelegate(this);
        show(screens::makeGameOverLayer());
        tickSeconds(0.6);
    }

    static TextField* field() { return findOnStage<TextField>(); }
    static bool showsRecordBadge() {
        return findPicture(memberPicture(SCENE_FILE, "newGameScore"));
    }
    void press(std::string_view handler) { tap(findSceneButton(SCENE_FILE, handler)); }
    static void type(std::string_view text) { Keyboard::shared().type(text); }
};

TEST_F(GameOverSceneTest, ShowsAnActionGamesScoreBestAndLevel) {
    launch();
    states().setLevel(4);
    lose(GAME_MODE_ACTION, 0);
    // The texts are compared as a multiset: the score and the best are both 0, so two zeros must
    // appear. Player1 stands in for a name while none is known.
    EXPECT_THAT(shownTexts(), UnorderedElementsAre("0", "0", "4", "Player1"));
    EXPECT_FALSE(showsRecordBadge());

    // This saved score supplies both the best, 500, and the name that the next screens start with.
    application().saveScore(500, GAME_MODE_ACTION, "Ada");
    lose(GAME_MODE_ACTION, 120);
    EXPECT_THAT(shownTexts(), UnorderedElementsAre("120", "500", "4", "Ada"));
    EXPECT_EQ(states().getAcBestScore(), 500);

    // The record badge hangs on this flag, which the test raises itself. The score of 501 also
    // passes the best of 500, so the same number shows twice.
    states().setIsShowNewRecord(true);
    lose(GAME_MODE_ACTION, 501);
    EXPECT_THAT(shownTexts(), UnorderedElementsAre("501", "501", "4", "Ada"));
    EXPECT_TRUE(showsRecordBadge());
}

TEST_F(GameOverSceneTest, ShowsATimeRushGamesScoreBestAndCounts) {
    launch();
    application().saveScore(900, GAME_MODE_TIME_RUSH, "Ada");
    states().setTrFireElimateCount(3);
    states().setTrSpecialElimateCount(12);
    states().setIsTrShowNewRecord(true);
    lose(GAME_MODE_TIME_RUSH, 700);
    EXPECT_THAT(shownTexts(), ElementsAre("x3", "x12", "700", "900", "Ada"));
    EXPECT_EQ(states().getTrBestScore(), 900);
    EXPECT_TRUE(showsRecordBadge());
}

TEST_F(GameOverSceneTest, ShowsAnAdByTheChanceOfItsMode) {
    // Tries seeds from 0 until the first draw after seeding is the wanted one. The trial has used
    // that draw up, so the same seed is set again for the screen to draw it anew.
    const auto drawNext = [](int wanted) {
        long seed = 0;
        while (srand48(seed), Config::getRandomNumber(0, 100) != wanted)
            ++seed;
        srand48(seed);
    };
    // Each pair stands on both sides of a limit: draws up to 49 show an ad after an Action game,
    // and up to 19 after Time Rush.
    const struct {
        GAME_MODE mode;
        int draw;
        std::size_t ads;
    } cases[]{{GAME_MODE_ACTION, 49, 1},
              {GAME_MODE_ACTION, 50, 0},
              {GAME_MODE_TIME_RUSH, 19, 1},
              {GAME_MODE_TIME_RUSH, 20, 0}};
    launch();
    for (const auto& [mode, draw, ads] : cases) {
        activity.calls.clear();
        // Seeding comes right before the screen is made, because any draw in between would take
        // the chosen number away.
        drawNext(draw);
        lose(mode, 1);
        EXPECT_EQ(activity.callsOf("showInterAd").size(), ads) << draw;
    }
}

TEST_F(GameOverSceneTest, TheNameBlinksFromATapOnItUntilATapBeside) {
    for (const Size frame : {PHONE, TALL_PHONE}) {
        launch(frame);
        for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH}) {
            lose(mode, 1);
            tap(field());
            EXPECT_TRUE(field()->hasKeyboard());
            // A quarter of a second after the tap, the blinking name is in its dark phase.
            tickSeconds(0.25);
            EXPECT_EQ(field()->getOpacity(), 0);

            tap(centreInWindow(*field()) + Point{0, 60});
            tick();
            EXPECT_FALSE(field()->hasKeyboard());
            // The blinking stopped while the name could be dark, so full opacity has to be
            // restored, or the name would stay invisible.
            EXPECT_EQ(field()->getOpacity(), 255);
        }
        quit();
    }
}

TEST_F(GameOverSceneTest, TheNameTakesTwentyCharactersAndNoControlCharacter) {
    launch();
    lose(GAME_MODE_ACTION, 1);
    tap(field());
    // One control character refuses the whole string, so the letter before \x01 does not get in
    // either. U+0085 is a control character of two bytes in UTF-8, and a lone \xff is no valid
    // UTF-8 at all.
    for (const char* refused : {"\t", "a\x01", "\r", "\x7f", "\u0085", "\xff"})
        type(refused);
    std::string name;
    // Æ takes two bytes in UTF-8, so the twenty accepted ones make forty bytes: the limit counts
    // characters. The last five of the 25 are dropped.
    for (int i = 0; i < 25; ++i) {
        type("Æ");
        name += i < 20 ? "Æ" : "";
    }
    EXPECT_EQ(field()->getText(), name);
    // Even with a full name, the area that counts as a tap on the field reaches beyond the text on
    // both sides.
    const Rect box = findOnStage<KLVGameOverScene>()->getClickedRect();
    EXPECT_GT(field()->getBoundingBox().x, box.x);
    EXPECT_LT(field()->getBoundingBox().maxX(), box.maxX());

    // A line break ends the typing instead of entering the name.
    type("\n");
    EXPECT_FALSE(field()->hasKeyboard());
}

TEST_F(GameOverSceneTest, ALongNameKeepsClearOfThePencil) {
    // Where the pencil begins in the drawing of the name's box, and the least gap that shows.
    constexpr float PENCIL_LEFT = 369;
    constexpr float DRAWN_WIDTH = 412;
    constexpr float LEAST_GAP = 12;
    for (const Size frame : {Size{480, 800}, PHONE, TALL_PHONE}) {
        launch(frame);
        for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH}) {
            lose(mode, 1);
            tap(field());
            type(std::string(20, 'W'));
            const Sprite* box = findPicture("over_name_field.png");
            ASSERT_NE(box, nullptr);
            // The pencil's place is scaled from the drawing to the picture on stage: 369 of 412 is
            // about 0.9 of its width. Both ends of the gap are then taken in world coordinates.
            const float pencil =
                box->toWorld({PENCIL_LEFT * box->getContentSize().width / DRAWN_WIDTH, 0}).x;
            const float nameEnd = field()->toWorld({field()->getContentSize().width, 0}).x;
            EXPECT_GE(pencil - nameEnd, LEAST_GAP) << frame.width << " x " << frame.height;
            EXPECT_GT(field()->toWorld({}).x, box->toWorld({}).x);
        }
        quit();
    }
}

TEST_F(GameOverSceneTest, ALongNameStaysAtTheFieldsOwnSizeAndShowsItsEnd) {
    for (const Size frame : {Size{480, 800}, PHONE}) {
        launch(frame);
        lose(GAME_MODE_ACTION, 1);
        // Taken before any typing, this is the height that a long name must not shrink.
        const float ownHeight = field()->getContentSize().height;
        // The same label is read for the rest of the round, so the field has to keep it and change
        // only its text.
        const Label* shown = findAll<Label>(field()).at(0);
        tap(field());
        for (const std::string& name : {std::string(20, 'i'), std::string(20, 'W')}) {
            // Without emptying the field, the twenty letters of the first name would leave no room
            // for the second.
            while (!field()->getText().empty())
                Keyboard::shared().deleteBackward();
            type(name);
            EXPECT_EQ(field()->getText(), name);
            EXPECT_NEAR(field()->getContentSize().height, ownHeight, 0.5f) << name;
            EXPECT_FALSE(shown->getText().empty());
            // What is shown must be an end of the name, so a cut takes letters from the front,
            // where the player is not typing.
            EXPECT_TRUE(name.ends_with(shown->getText())) << shown->getText();
        }
        // The last name typed was the one of Ws, which is too wide to be shown whole.
        EXPECT_LT(shown->getText().size(), 20u);
        // The limit holds for the whole name, not for the shorter part in view, so the x is
        // refused.
        type("x");
        EXPECT_EQ(field()->getText(), std::string(20, 'W'));
        // Five of the twenty letters remain, few enough to be shown whole again.
        for (int i = 0; i < 15; ++i)
            Keyboard::shared().deleteBackward();
        EXPECT_EQ(shown->getText(), "WWWWW");
        quit();
    }
}

TEST_F(GameOverSceneTest, SubmitSendsTheListsWithTheNewScore) {
    launch();
    application().saveScore(10, GAME_MODE_ACTION, "Al");
    lose(GAME_MODE_TIME_RUSH, 700);
    // The field starts with Al, the last name given, though it was given in the other mode. Two
    // deletions empty it, and the score goes out under Player1.
    tap(field());
    Keyboard::shared().deleteBackward();
    Keyboard::shared().deleteBackward();
    press("btnSubmitPressed");
    EXPECT_THAT(activity.callsOf("submitScore"),
                ElementsAre(R"(submitScore(700, 1, "10,Al", "700,Player1"))"));
}

TEST_F(GameOverSceneTest, OnlyTheFirstWayOutCounts) {
    // Submit stands last, so no round before its own may have sent anything, although every round
    // also presses it as a late way out.
    const std::function<void()> waysToTheMenu[]{[this] { pressBack(); },
                                                [this] { press("btnMenuPressed"); },
                                                [this] { press("btnSubmitPressed"); }};
    launch();
    for (const auto& leave : waysToTheMenu) {
        EXPECT_THAT(activity.callsOf("submitScore"), IsEmpty());
        application().clearLocalScores(GAME_MODE_ACTION);
        lose(GAME_MODE_ACTION, 120);
        leave();
        // The repeats, the used way among them, come before the tick that follows the first way
        // out. None may add an entry, a click or a submission, and Restart may not replace the
        // menu.
        for (const auto& leaveAgain : waysToTheMenu)
            leaveAgain();
        press("btnRestartPressed");
        tick();
        EXPECT_NE(findOnStage<KLVMainScene>(), nullptr);
        EXPECT_EQ(states().getScoreListAC(), "120,Player1");
        EXPECT_EQ(application().getGameDelegate(), nullptr);
    }
    EXPECT_EQ(countClicks(audio), 3);
}

// The system may end an application in the background without a word, and closing the window
// ends it there too.
TEST_F(GameOverSceneTest, AGameEndedInTheBackgroundKeepsItsScoreAndRecord) {
    launch();
    application().saveScore(100, GAME_MODE_ACTION, "Al");
    lose(GAME_MODE_ACTION, 232);
    tap(field());
    // The field already holds Al from the saved score, so this makes Alice.
    type("ice");
    goToBackground();
    // No button was pressed before the game ended, so going to the background alone must have
    // stored the score, the record and the name.
    relaunch();
    EXPECT_EQ(states().getScoreListAC(), "232,Alice#100,Al");
    EXPECT_EQ(application().getHeighScore(GAME_MODE_ACTION), 232);
    EXPECT_EQ(application().getLastSubmitName(GAME_MODE_ACTION), "Alice");

    // A lower score after the new start shows that the record came back from storage.
    lose(GAME_MODE_ACTION, 150);
    EXPECT_EQ(states().getAcBestScore(), 232);
    EXPECT_THAT(shownTexts(), testing::Contains("232"));
}

// A field left empty enters the score under the placeholder, which is no name that the player
// gave: the next field starts with the placeholder again, and typing replaces it.
TEST_F(GameOverSceneTest, ThePlaceholderIsNeverKeptAsTheNameGiven) {
    launch();
    for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH}) {
        SCOPED_TRACE(mode == GAME_MODE_ACTION ? "Action" : "Time Rush");
        // Expects the field to start without text, which holds only if the placeholder was not
        // kept as a name.
        const auto leaveWithName = [&](int score, std::string_view typed) {
            lose(mode, score);
            EXPECT_EQ(field()->getText(), "");
            tap(field());
            type(typed);
            press("btnMenuPressed");
            tick();
        };
        application().clearLocalScores(mode);
        // The last name is common to both modes, so Di from the first round would otherwise fill
        // the field in the second.
        states().setLastSubmitName("");
        lose(mode, 100);
        // The background enters the 100 under the placeholder, and the way out afterwards must not
        // enter it again.
        goToBackground();
        comeToForeground();
        press("btnMenuPressed");
        tick();
        EXPECT_EQ(application().getLastSubmitName(mode), "");
        leaveWithName(90, "Bob");
        EXPECT_EQ(application().getLastSubmitName(mode), "Bob");

        lose(mode, 80);
        tap(field());
        // Deletes the three letters of Bob. Leaving the field empty then also forgets Bob as the
        // last name.
        for (int letter = 0; letter < 3; ++letter)
            Keyboard::shared().deleteBackward();
        press("btnMenuPressed");
        tick();
        EXPECT_EQ(application().getLastSubmitName(mode), "");
        leaveWithName(70, "Cy");

        states().setLastSubmitName(std::string(PLACEHOLDER_NAME)); // as earlier versions kept it
        leaveWithName(60, "Di");
        EXPECT_EQ(mode == GAME_MODE_ACTION ? states().getScoreListAC() : states().getScoreListTR(),
                  "100,Player1#90,Bob#80,Player1#70,Cy#60,Di");
        EXPECT_EQ(application().getLastSubmitName(mode), "Di");
    }
}

TEST_F(GameOverSceneTest, AWayOutAfterTheBackgroundEntersTheScoreOnceUnderTheLastName) {
    // Full of scores no lower, so that a new 232 falls off the end.
    const std::string full = "900,a#800,b#700,c#600,d#500,e#400,f#300,g#250,h#240,i#232,Ann";
    // A score first enters under Ann when the game goes to the background. After an e is typed,
    // that entry has to become Anne instead of gaining a second one: 300,Bo ends as
    // 300,Bo#232,Anne. In the fourth case an equal entry of an earlier game comes first and must
    // keep its name. In the third the new score never got into the full list, so renaming must not
    // touch the old 232,Ann.
    const struct {
        GAME_MODE mode;
        std::function<void()> leave;
        std::string before, typed;
        bool backgroundAgain;
        std::string expected;
    } cases[]{
        {GAME_MODE_ACTION, [this] { press("btnMenuPressed"); }, "", "", false, "232,Ann"},
        {GAME_MODE_ACTION, [this] { pressBack(); }, "300,Bo", "e", false, "300,Bo#232,Anne"},
        {GAME_MODE_ACTION, [this] { press("btnMenuPressed"); }, full, "e", true, full},
        {GAME_MODE_TIME_RUSH, [this] { press("btnRestartPressed"); }, "232,Ann", "e", true,
         "232,Ann#232,Anne"},
        {GAME_MODE_TIME_RUSH, [this] { press("btnSubmitPressed"); }, "", "e", false, "232,Anne"},
    };
    launch();
    for (const auto& [mode, leave, before, typed, backgroundAgain, expected] : cases) {
        SCOPED_TRACE(before + " typed " + typed);
        const bool action = mode == GAME_MODE_ACTION;
        action ? states().setScoreListAC(before) : states().setScoreListTR(before);
        states().setLastSubmitName("Ann");
        lose(mode, 232);
        goToBackground();
        comeToForeground();
        tap(field());
        type(typed);
        if (backgroundAgain) {
            goToBackground();
            comeToForeground();
        }
        leave();
        tick();
        EXPECT_EQ(action ? states().getScoreListAC() : states().getScoreListTR(), expected);
        // The name is remembered even where the score found no place in the list.
        EXPECT_EQ(application().getLastSubmitName(mode), "Ann" + typed);
        EXPECT_EQ(application().getHeighScore(mode), 232);
    }
    // Only the last case submits. Its Action list is still the full one that the third case left
    // behind.
    EXPECT_THAT(activity.callsOf("submitScore"),
                ElementsAre(fmt::format(R"(submitScore(232, 1, "{}", "232,Anne"))", full)));
}

} // namespace
} // namespace kelvora
