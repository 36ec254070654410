/*
 * Drives a dialog that counts down from ten and ends in a yes or a no. The fixture is the dialog's
 * delegate and gathers the answers, so a test can see that one came, which it was, and that no
 * second followed. With a miner in hand the ok button answers yes; with none it opens an offer to
 * buy, during which the countdown stands still.
 */
#include "Classes/dialogs/KLVAskForHelp.h"

#include "Classes/core/Screens.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AskForHelpTest : public GameTest, public KLVAskForHelpDelegate {
protected:
    void openWithMiners(int miners) {
        launch();
        states().setMoney(miners);
        SpriteFrameCache::shared().addSheet("askForHelp.plist");
        loadSheet("play_page_note_plist", "play_page_note_texture");
        auto* scene = make<Scene>();
        scene->addChild(screens::makeAskForHelpDialog(this));
        show(scene);
    }

    static MenuItem* button(const std::string& name) {
        return findButton("askforhelp_btn_" + name + "_normal");
    }
    static bool showsDigit(int number) {
        return findPicture(numberedFrameName("play_number_level", number));
    }

    // The answer is read from the sender while the call lasts, and only its number is kept.
    void KLVAskForHelpDismissed(Object* sender) override {
        answers.push_back(screens::askForHelpResult(sender));
    }

    std::vector<int> answers;
};

TEST_F(AskForHelpTest, CountsDownFromTenAndThenAnswersNoOnce) {
    openWithMiners(3);
    // Eleven rounds show 10 down to 0, and the last tick, after the 0, closes the dialog. Back is
    // pressed in each round and must not answer.
    for (int left = 10; left >= 0; --left) {
        pressBack();
        EXPECT_TRUE(showsDigit(left)) << left;
        EXPECT_THAT(answers, IsEmpty());
        tickSeconds(1);
    }
    EXPECT_EQ(findOnStage<KLVAskForHelp>(), nullptr);
    // Three more seconds leave time for a wrong second answer to arrive.
    tickSeconds(3);
    EXPECT_THAT(answers, ElementsAre(DLG_RESULT_NO));
    EXPECT_EQ(countClicks(audio), 1);
}

TEST_F(AskForHelpTest, YesAndNoAnswerWithoutSpendingAMiner) {
    for (const char* name : {"ok", "no"}) {
        openWithMiners(1);
        tap(button(name));
        EXPECT_EQ(findOnStage<KLVAskForHelp>(), nullptr);
        EXPECT_EQ(states().getMoney(), 1);
        // Each button gets a fresh game, while the answers of both rounds gather in the fixture.
        quit();
    }
    EXPECT_THAT(answers, ElementsAre(DLG_RESULT_YES, DLG_RESULT_NO));
}

TEST_F(AskForHelpTest, TheCountdownWaitsWhileMinersAreOffered) {
    openWithMiners(0);
    EXPECT_FALSE(button("store") || button("close"));
    tickSeconds(3);
    tap(button("ok"));
    EXPECT_TRUE(findPicture(resourceName("askforhelp_bg_desk_buyminer")));
    EXPECT_FALSE(button("ok") || button("no") || showsDigit(7));

    // Three seconds brought the count from 10 to 7. Twenty more would have run it out, yet it
    // stands at 7 when the offer closes and then goes on to 6.
    tickSeconds(20);
    tap(button("close"));
    EXPECT_TRUE(findPicture(resourceName("askforhelp_bg_desk_saveme")));
    EXPECT_TRUE(showsDigit(7));
    tickSeconds(1);
    EXPECT_TRUE(showsDigit(6));
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(countClicks(audio), 1);
}

TEST_F(AskForHelpTest, APurchaseAnswersYesByItself) {
    openWithMiners(0);
    tap(button("ok"));
    tap(button("store"));
    EXPECT_THAT(activity.callsOf("buyChips"), ElementsAre("buyChips(1)"));
    // A report of -1 brings no answer, and the dialog still takes the later report of 10.
    reportPurchase(-1);
    tickSeconds(2);
    EXPECT_THAT(answers, IsEmpty());

    reportPurchase(10);
    tickSeconds(1);
    EXPECT_THAT(answers, ElementsAre(DLG_RESULT_YES));
}

} // namespace
} // namespace kelvora
