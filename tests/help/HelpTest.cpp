/*
 * Plays the help through its buttons and watches the board of jewels as it ticks. open() launches
 * the game and pushes the help over a blank node that stands for the menu; pushHelp() then looks
 * up the content and the buttons that the other helpers rely on, so these pointers serve only
 * until quit(). Two signs mark the course of a demonstration: the marker vanishes when the move is
 * made, and the corner jewel fades when the outcome has been shown. Tests wait for them in that
 * order, and the marker's return begins the next cycle.
 */
#include "Classes/action/KLVPlayActionScene.h"
#include "Classes/core/Screens.h"
#include "Classes/help/KLVHelpContent.h"
#include "Classes/help/KLVHelpScene.h"
#include "Classes/pieces/PropertySprite.h"
#include "Classes/timerush/KLVPlayTimeRushScene.h"
#include "engine/files/Files.h"
#include "tests/support/GameTest.h"

#include <map>

namespace kelvora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;

constexpr Size PHONE{640, 960};
constexpr Size TALL_PHONE{1080, 2400};

/// The help, pushed over a blank scene in the menu's place.
class Help : public GameTest {
protected:
    // In the order of the scene file.
    enum Button { menu, left, right };

    void open(bool tutorial = false, Size frame = PHONE, long seed = 1) {
        launch(frame, seed);
        pushHelp(tutorial);
    }

    void pushHelp(bool tutorial) {
        beneath = make<Node>();
        show(beneath);
        Director::shared().pushScene(screens::makeHelp(tutorial));
        tick();
        content = findOnStage<KLVHelpContent>();
        buttons = findAll<MenuItem>(Director::shared().getRunningScene());
    }

    void press(Button button) { tap(buttons.at(button)); }

    // Goes forward only, and does nothing if the page is reached or passed. A press that turns no
    // page fails the check below, and HasFailure() then ends what would be an endless loop.
    void turnTo(int page) {
        while (content->getHelpIndex() < page && !HasFailure()) {
            const int before = content->getHelpIndex();
            press(right);
            EXPECT_EQ(content->getHelpIndex(), before + 1);
        }
    }

    /// The buttons on show, from left to right.
    std::vector<Button> shownButtons() const {
        std::vector<Button> shown{menu, left, right};
        std::erase_if(shown, [this](Button button) { return !buttons[button]->isShowing(); });
        std::ranges::sort(shown, {}, [this](Button b) { return buttons[b]->getPosition().x; });
        return shown;
    }

    // A help that leaves twice would pop the node beneath it too, which ends the director, so the
    // running scene alone does not tell enough.
    bool isBackAtMenu() const {
        return Director::shared().getRunningScene() == beneath && !Director::shared().hasEnded();
    }

    const HelpBoard& board() const { return content->getBoard(); }
    JewelsSprite* corner() const { return board().at({0, 0}); }
    // The marker is taken to be the last child of the jewels' parent, so a node added after it
    // would be mistaken for it.
    const Node* marker() const { return corner()->getParent()->getChildren().back(); }

    /// A column from the bottom up, with a small letter for a fire jewel.
    std::string column(int col) const {
        // The type's number picks the letter, so both strings must keep the order of jewels_type:
        // number 3 reads R, or r as a fire jewel. The last two signs are the same in both.
        std::string letters;
        for (const JewelsSprite* jewel : board().column(col, HELP_BOARD_ROWS))
            letters +=
                (jewel->getHasTurnToFireJew() ? "?ybrgopw*@" : "?YBRGOPW*@")[jewel->getType()];
        return letters;
    }

    /// The runs of three of one colour on the board, each as its lowest or leftmost cell and its
    /// direction.
    std::vector<std::string> runsOfThree() const {
        std::vector<std::string> runs;
        const auto cellName = [](int row, int col) {
            return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
        };
        // A cell off the board counts as empty, so a run of jewels ends at the edge. Four in a row
        // are listed twice, from their first and from their second cell.
        const auto typeAt = [this](int row, int col) {
            const bool inside =
                row >= 0 && row < HELP_BOARD_ROWS && col >= 0 && col < HELP_BOARD_COLUMNS;
            return inside ? board().at({row, col})->getType() : jewels_empty;
        };
        for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
            for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
                const jewels_type type = typeAt(row, col);
                if (typeAt(row, col + 1) == type && typeAt(row, col + 2) == type)
                    runs.push_back("across from " + cellName(row, col));
                if (typeAt(row + 1, col) == type && typeAt(row + 2, col) == type)
                    runs.push_back("up from " + cellName(row, col));
            }
        }
        return runs;
    }

    bool waitForMove() {
        return tickUntil([this] { return !marker()->isVisible(); }, 3);
    }
    bool waitForFade() {
        return tickUntil([this] { return corner()->getOpacity() < 255; });
    }

    void expectJewelsInTheirCells() {
        for (int row = 0; row < HELP_BOARD_ROWS; ++row) {
            for (int col = 0; col < HELP_BOARD_COLUMNS; ++col) {
                EXPECT_EQ(board().at({row, col})->getPosition(), cellCentre(row, col));
                EXPECT_TRUE(board().at({row, col})->isShowing());
            }
        }
    }

    Node* beneath = nullptr;
    KLVHelpContent* content = nullptr;
    std::vector<MenuItem*> buttons;
};

struct Demonstration {
    const char* name;
    int page;
    HelpCell marked;
    /// One column as it is dealt, and as it fades out.
    int col;
    // Both are regular expressions for the column from the bottom up, in the letters of column().
    // A dot admits any jewel, as for a cell dealt at random.
    const char* dealt;
    const char* outcome;
};

class HelpPlays : public Help, public testing::WithParamInterface<Demonstration> {};

TEST_P(HelpPlays, ItsDemonstrationAndStartsItAgain) {
    const Demonstration& expected = GetParam();
    // Each seed deals other random cells, and each cycle deals them again.
    for (const long seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        open(false, PHONE, seed);
        turnTo(expected.page);
        for (int cycle = 0; cycle < 3; ++cycle) {
            SCOPED_TRACE(cycle);
            expectJewelsInTheirCells();
            EXPECT_THAT(column(expected.col), MatchesRegex(expected.dealt));
            EXPECT_TRUE(marker()->isVisible());
            EXPECT_EQ(marker()->getPosition(),
                      cellCentre(expected.marked.row, expected.marked.col));

            // The marker goes at the move, and the fade starts once the outcome has settled. The
            // checks after it must run before the next cycle deals the board again.
            ASSERT_TRUE(waitForMove());
            ASSERT_TRUE(waitForFade());
            expectJewelsInTheirCells();
            EXPECT_THAT(column(expected.col), MatchesRegex(expected.outcome));
            const Point onScreen = corner()->toWorld({});
            EXPECT_TRUE((Rect{0, 0, 640, 900}).contains(onScreen));

            // Eight ticks into the fade little is left, and one more brings the new deal at full
            // opacity, with which the next cycle begins.
            tick(8);
            EXPECT_LT(corner()->getOpacity(), 30);
            tick();
            EXPECT_EQ(corner()->getOpacity(), 255);
        }
        tick(2);
        // Six rows of five, with nothing left over from three cycles. Of particle systems there
        // may be one for each jewel and one at the moved jewel.
        EXPECT_THAT(findAll<JewelsSprite>(content), SizeIs(30));
        EXPECT_LE(findAll<ParticleSystem>(content).size(), 30u + 1);
        quit();
    }
}

// In Match, a red from (0, 1) is traded for the G at the bottom of GRRYRB. The lowest three are
// then red and go, YRB falls to the floor, and three new jewels follow. A run of four leaves a
// fire jewel, r, and a run of five a special one, whose star is escaped because it has a meaning
// of its own in an expression.
INSTANTIATE_TEST_SUITE_P(
    Pages, HelpPlays,
    testing::Values(Demonstration{"Match", 0, {0, 1}, 0, "GRRYRB", "YRB..."},
                    Demonstration{"FireJewel", 1, {1, 1}, 0, "RYRR.B", "r.B..."},
                    Demonstration{"SpecialJewel", 2, {2, 1}, 0, "RRYRRY", "\\*Y...."},
                    // Every row's jewel is traded away from the column.
                    Demonstration{"Reshuffle", 3, {2, 2}, 2, "OG@Y..", "[RG][RP][OGY][^@]{3}"},
                    Demonstration{"Watch", 4, {0, 1}, 0, "GRRY..", "Y....."},
                    Demonstration{"Fever", 5, {1, 1}, 1, "POPP..", "......"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Help, DealsNoRunOfThreeThatWouldStandUnmatched) {
    std::vector<std::string> runs;
    const auto note = [&](const std::string& when) {
        for (const std::string& run : runsOfThree())
            runs.push_back(when + ": " + run);
    };
    for (long seed = 1; seed <= 40 && !HasFailure(); ++seed) {
        const std::string dealt = "seed " + std::to_string(seed) + ", page ";
        open(false, PHONE, seed);
        // The last page has no jewels, so the loop stops one short of it. Runs are gathered and
        // not failed at once, so that one report names them with their seeds and pages.
        for (int page = 0; page < HELP_PAGE_COUNT - 1; ++page) {
            turnTo(page);
            note(dealt + std::to_string(page));
        }
        // The board is dealt again each time its demonstration starts over.
        ASSERT_TRUE(waitForMove());
        ASSERT_TRUE(tickUntil([this] { return marker()->isVisible(); }));
        note(dealt + "5 again");
        quit();
    }
    EXPECT_THAT(runs, IsEmpty());
}

// The lesson's own run goes, and so the board that it leaves, refilled or reshuffled, holds no run
// that would stand unmatched. The refilled jewels keep to the refill's odds, which favour blue.
TEST_F(Help, LeavesNoRunOfThreeStandingAfterADemonstration) {
    std::vector<std::string> runs;
    std::map<jewels_type, int> refilled;
    for (long seed = 1; seed <= 40 && !HasFailure(); ++seed) {
        open(false, PHONE, seed);
        for (int page = 0; page < HELP_PAGE_COUNT - 1; ++page) {
            turnTo(page);
            for (int cycle = 0; cycle < 2; ++cycle) {
                ASSERT_TRUE(waitForMove());
                ASSERT_TRUE(waitForFade());
                for (const std::string& run : runsOfThree()) {
                    runs.push_back(
                        fmt::format("seed {}, page {}, cycle {}: {}", seed, page, cycle, run));
                }
                // The fever leaves the top row's jewels in the bottom row, and all else is new.
                for (int row = 1; row < HELP_BOARD_ROWS && page == 5; ++row) {
                    for (int col = 0; col < HELP_BOARD_COLUMNS; ++col)
                        ++refilled[board().at({row, col})->getType()];
                }
                ASSERT_TRUE(tickUntil([this] { return marker()->isVisible(); }));
            }
        }
        quit();
    }
    EXPECT_THAT(runs, IsEmpty());
    // 40 seeds with 2 cycles of 25 counted jewels make 2000, or about 286 for each of the seven
    // types if the odds were even.
    ASSERT_THAT(refilled, SizeIs(7));
    const int blues = refilled.at(jewels_blue);
    for (const auto& [type, count] : refilled) {
        if (type != jewels_blue) {
            EXPECT_LT(count, blues) << type;
        }
    }
}

TEST_F(Help, PlaysWheneverAPageArrives) {
    open();
    // The wait grows by a tick each round, so the page is left at ever later points after its
    // move, up to almost two seconds. None of them may keep the next page from playing.
    for (int wait = 0; wait < 2 * TICKS_PER_SECOND; ++wait) {
        press(content->getHelpIndex() == 0 ? right : left);
        ASSERT_TRUE(waitForMove()) << wait;
        tick(wait);
    }
}

TEST_F(Help, SpecialJewelAppearsWhereItsRunWasWithASoundIfSoundsAreOn) {
    open();
    turnTo(2);
    for (const bool sounds : {true, false}) {
        states().setIsSounds(sounds);
        audio.effects.clear();
        // The run of five fills rows 0 to 4, with its middle in row 2. The special jewel must be
        // seen there before it falls to the floor, where the table above has it.
        ASSERT_TRUE(tickUntil([this] { return board().at({2, 0})->getType() == jewels_special; }));
        EXPECT_EQ(board().at({2, 0})->getPosition(), cellCentre(2, 0));
        EXPECT_EQ(std::ranges::count(audio.effects, resourceName("music_spe_gea")), sounds);
        ASSERT_TRUE(waitForFade());
    }
}

TEST_F(Help, WatchHoldsTheDrainingBarForTwoSeconds) {
    open();
    turnTo(4);
    tick();
    const BarSprite* bar = findOnStage<BarSprite>();
    EXPECT_FLOAT_EQ(bar->getProportion(), 0.6f);
    EXPECT_THAT(findAll<PropertySprite>(board().at({1, 0})), SizeIs(1));

    ASSERT_TRUE(waitForMove());
    EXPECT_LT(bar->getProportion(), 0.58f);
    ASSERT_TRUE(tickUntil([bar] { return bar->getState() == BAR_BING_SHOW; }));
    const float frozenAt = bar->getProportion();
    // 1.9 seconds lie within the hold of two, and the 0.2 below go past it. The comparison is
    // exact because a held bar does not drain at all.
    tickSeconds(1.9);
    EXPECT_EQ(bar->getProportion(), frozenAt);
    tickSeconds(0.2);
    EXPECT_EQ(bar->getState(), BAR_BING_FADE);
    EXPECT_LT(bar->getProportion(), frozenAt);

    press(right);
    EXPECT_EQ(findOnStage<BarSprite>(), nullptr);
}

TEST_F(Help, FeverExplodesEveryJewelAndBurstsStarsAtTheMovedOne) {
    open();
    turnTo(5);
    ASSERT_TRUE(tickUntil([this] { return corner()->getState() == JewelsStateEliminate; }));
    tick(3);
    // One for each of the 30 jewels, and one more at the marked cell (1, 1), which the search
    // finds last.
    const std::vector<ParticleSystem*> bursts = findAll<ParticleSystem>(content);
    ASSERT_THAT(bursts, SizeIs(30 + 1));
    for (const ParticleSystem* burst : bursts)
        EXPECT_GT(burst->getParticleCount(), 0);
    EXPECT_EQ(bursts.back()->toWorld({}), corner()->getParent()->toWorld(cellCentre(1, 1)));
}

TEST_F(Help, PagingAwayAndBackInMidDemonstrationStartsItAfresh) {
    open();
    turnTo(3);
    ASSERT_TRUE(waitForMove());
    // The page is left five ticks after its move and called back three ticks later. Its column
    // must then read as dealt, not as the broken-off demonstration left it.
    tick(5);
    press(right);
    tick(3);
    press(left);
    EXPECT_THAT(column(2), MatchesRegex("OG@Y.."));
    ASSERT_TRUE(waitForMove());
    EXPECT_TRUE(waitForFade());
}

TEST_F(Help, LastPageHasOnlyTheWorker) {
    open();
    turnTo(6);
    tickSeconds(3);
    EXPECT_THAT(findAll<JewelsSprite>(content), IsEmpty());
    const SpriteFrame* lastPose = SpriteFrameCache::shared().getFrame("help_flash_worker5.png");
    EXPECT_TRUE(tickUntil([&] {
        return std::ranges::count(findAll<Sprite>(content), lastPose, &Sprite::getFrame) == 1;
    }));
}

TEST_F(Help, ButtonsTurnThePagesBothWaysOnATallScreenAndADragDoesNot) {
    open(false, TALL_PHONE);
    EXPECT_THAT(shownButtons(), ElementsAre(menu, right));
    drag({500, 400}, {100, 400});
    tickSeconds(0.5);
    // Page n rests at x = -640 * n, so page 0 is still at 0. The drag of 400 points must not have
    // moved it.
    EXPECT_EQ(content->getPosition(), (Point{0, ANDROID_POS_OFFSET_Y + 186.0f}));

    turnTo(6);
    EXPECT_THAT(shownButtons(), ElementsAre(left, menu));
    for (int page = 5; page > 0; --page) {
        press(left);
        tick(9);
        EXPECT_EQ(content->getPosition(), (Point{-640.0f * page, ANDROID_POS_OFFSET_Y + 186.0f}));
        EXPECT_THAT(shownButtons(), ElementsAre(left, right));
    }
    press(left);
    EXPECT_THAT(shownButtons(), ElementsAre(menu, right));
}

TEST_F(Help, MenuButtonLeavesFromEitherEnd) {
    for (const int page : {0, 6}) {
        open();
        turnTo(page);
        press(menu);
        // The back key follows before the test ticks. Were both obeyed, the node beneath would be
        // popped too and the director would end.
        pressBack();
        tick();
        EXPECT_TRUE(isBackAtMenu());
        quit();
    }
}

TEST_F(Help, BackLeavesOnceWithOneClickAndStartsNoGame) {
    open(true);
    turnTo(6);
    pressBack();
    pressBack();
    // On the tutorial's last page this button starts a game, but the help is already leaving. The
    // three inputs must give one click between them.
    press(right);
    tick();
    EXPECT_TRUE(isBackAtMenu());
    EXPECT_THAT(audio.effects, SizeIs(1));
}

TEST_F(Help, WithoutItsPagesStillPagesToItsEndAndLeaves) {
    launch();
    const TemporaryDirectory package;
    // The package is rebuilt from links, so removing one below leaves the real file alone, and the
    // help's pages are all that cannot be found.
    for (const auto& file : std::filesystem::directory_iterator(files::getPackageDirectory()))
        std::filesystem::create_symlink(file, package.path() / file.path().filename());
    std::filesystem::remove(package.path() / "helpContent.scnb");
    files::setPackageDirectory(package.path());
    pushHelp(false);
    files::setPackageDirectory({});
    EXPECT_THAT(takeErrors(), Not(IsEmpty()));
    EXPECT_EQ(content, nullptr);

    // content is null here, so turnTo() cannot be used and the presses are counted out: from page
    // 0 to the last takes one fewer than there are pages.
    for (int page = 1; page < HELP_PAGE_COUNT; ++page)
        press(right);
    EXPECT_THAT(shownButtons(), ElementsAre(left, menu));
    press(menu);
    tick();
    EXPECT_TRUE(isBackAtMenu());
}

TEST_F(Help, TutorialHasNoMenuButton) {
    open(true);
    for (int page = 0; page < HELP_PAGE_COUNT; ++page) {
        turnTo(page);
        EXPECT_THAT(shownButtons(), Not(Contains(menu)));
        EXPECT_THAT(shownButtons(), Contains(right));
    }
}

TEST_F(Help, TutorialEndsInAGameOfTheChosenModeWithNoMenuBeneathIt) {
    for (const GAME_MODE mode : {GAME_MODE_ACTION, GAME_MODE_TIME_RUSH}) {
        open(true);
        states().setGameMode(mode);
        turnTo(6);
        // The second press and the back key come when the help is already leaving and must change
        // nothing: the chosen mode's scene is on stage, and the other's is not.
        press(right);
        press(right);
        pressBack();
        tick();
        EXPECT_EQ(findOnStage<KLVPlayActionScene>() != nullptr, mode == GAME_MODE_ACTION);
        EXPECT_EQ(findOnStage<KLVPlayTimeRushScene>() != nullptr, mode == GAME_MODE_TIME_RUSH);
        // The game has taken the place of both the help and the node beneath it, so popping it
        // leaves no scene and the director ends.
        Director::shared().popScene();
        tick();
        EXPECT_TRUE(Director::shared().hasEnded());
        quit();
    }
}

} // namespace
} // namespace kelvora
