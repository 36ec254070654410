#include "desktop/Activity.h"

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "Classes/pieces/CartSprite.h"
#include "desktop/LoadingCover.h"
#include "desktop/Panel.h"
#include "desktop/SaveWarning.h"
#include "engine/app/MessageBox.h"
#include "engine/files/Files.h"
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
    /// `prepare` runs before the launch.
    explicit ActivityTest(const std::function<void()>& prepare = nullptr) {
        if (prepare)
            prepare();
        activity.launch(PHONE);
    }
    ~ActivityTest() override { shutDownGame(); }

    template <class T>
    static std::vector<T*> above() {
        return findAll<T>(Director::shared().getOverlay());
    }

    void waitForMenu() {
        ASSERT_TRUE(tickUntil([] { return above<LoadingCover>().empty(); }));
    }

    static std::vector<std::string> panelTexts() {
        std::vector<std::string> texts;
        for (const Label* label : above<Label>())
            texts.push_back(label->getText());
        return texts;
    }

    /// Taps the topmost label of that text.
    void press(std::string_view text) {
        const Label* found = nullptr;
        for (const Label* label : above<Label>())
            found = label->getText() == text ? label : found;
        tap(found);
        tick();
    }

    std::vector<std::string> opened;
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
    EXPECT_EQ(states().getMoney(), 10);

    tap(findButton("main_btn_store_nor"));
    press("Take Ten");
    EXPECT_EQ(states().getMoney(), 20);
    EXPECT_THAT(above<Panel>(), IsEmpty());
}

TEST_F(ActivityTest, TheStoreOpensFromTheCartAndRescuesAGameThatRanOutOfTime) {
    waitForMenu();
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
    EXPECT_TRUE(tickUntil([] { return states().getMoney() == 9; }));
    EXPECT_EQ(states().getGamePlayState(), GAME_STATE_PLAYING);
}

TEST_F(ActivityTest, APanelKeepsTouchesAndTheBackKeyFromTheGame) {
    waitForMenu();
    showMessageBox("Some news", "");
    tap(findButton("main_btn_store_nor"));
    EXPECT_THAT(panelTexts(), ElementsAre("OK", "", "Some news"));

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

    press("Clear");
    press("Cancel");
    EXPECT_EQ(states().getScoreListTR(), "450,Zoë");
    press("Clear");
    press("Clear");
    EXPECT_EQ(states().getScoreListTR(), "");
    EXPECT_THAT(panelTexts(), Not(Contains("Zoë")));
    press("Close");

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
    EXPECT_THAT(opened, ElementsAre("https://a.example/game", "http://broken.example"));
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;

/// The saves go to a folder that can be made to refuse them: as a plain file it takes none.
class SaveWarningTest : public ActivityTest {
protected:
    SaveWarningTest()
        : ActivityTest([] {
              files::setWritableDirectory(files::getWritableDirectory() / "data");
              refuseSaves();
          }) {}

    static void refuseSaves() {
        fs::remove_all(files::getWritableDirectory());
        std::ofstream(files::getWritableDirectory()) << "not a folder";
    }

    static void takeSaves() {
        fs::remove(files::getWritableDirectory());
        fs::create_directory(files::getWritableDirectory());
    }

    /// Makes the game save.
    static void play() { states().setMoney(states().getMoney() + 1); }
};

TEST_F(SaveWarningTest, TheFirstFailedSaveIsToldOnTheFirstScreenAndAgainOnlyAfterAGoodOne) {
    const std::string folder = SaveWarning::nameOf(files::getWritableDirectory());
    EXPECT_THAT(above<Panel>(), SizeIs(1));
    EXPECT_THAT(panelTexts(), Contains("Progress Not Saved"));
    EXPECT_THAT(panelTexts(), Contains(HasSubstr(folder)));
    press("OK");
    play();
    waitForMenu();
    EXPECT_THAT(above<Panel>(), IsEmpty());

    takeSaves();
    play();
    refuseSaves();
    play();
    play();
    EXPECT_THAT(above<Panel>(), SizeIs(1));
    // Each failure has its line on standard error as well.
    EXPECT_THAT(takeErrors(), Not(IsEmpty()));
}

TEST(SaveWarning, NamesTheFolderAsAPlayerKnowsItAndShortly) {
    const std::string home = std::getenv("HOME");
    const std::string deep = "/srv/" + std::string(300, 'd') + "/games/kelvora";
    const std::pair<std::string, std::string> cases[] = {
        {home + "/.local/share/kelvora/", "~/.local/share/kelvora"},
        {home + "x/kelvora", home + "x/kelvora"},
        {deep, ".../games/kelvora"},
        {"/srv/" + std::string(300, 'd'), "..." + std::string(37, 'd')},
        {"/srv/é" + std::string(36, 'd'), "..." + std::string(36, 'd')},
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(SaveWarning::nameOf(folder), name);

    for (const SaveFault fault : {SaveFault::diskFull, SaveFault::pathTooLong,
                                  SaveFault::unwritable, SaveFault::unreadable})
        EXPECT_THAT(SaveWarning::describe({fault, deep}), HasSubstr(".../games/kelvora"))
            << static_cast<int>(fault);
}

} // namespace
} // namespace kelvora
