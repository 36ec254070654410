#include "Classes/menus/RootScene.h"
#include "tests/menus/MenuTest.h"

#include <chrono>
#include <thread>

namespace kelvora {
namespace {

using StartUpTest = MenuTest;

TEST_F(StartUpTest, ASecondOfSplashAndSixOfHoldLeadToOneMenu) {
    launch();
    tick(59);
    ASSERT_NE(findPicture("splash.png"), nullptr);
    EXPECT_EQ(centreInWindow(*findPicture("splash.png")), winSize().centre());
    tick(2);
    const RootScene* hold = findOnStage<RootScene>();
    ASSERT_NE(hold, nullptr);

    pressBack();
    tickSeconds(5.9);
    EXPECT_TRUE(hold->getChildren().empty());
    tickSeconds(0.2);
    EXPECT_EQ(liveButtons(), HOME);
    tickSeconds(13);
    EXPECT_THAT(hold->getChildren(), testing::ElementsAre(findOnStage<KLVMainScene>()));
}

// A frame that has to read its pictures stutters; the hold has those of the menu decoded.
TEST_F(StartUpTest, TheMenuFindsItsPicturesUploadedWhenItShows) {
    launch();
    tickSeconds(5);
    ASSERT_TRUE(drawUntilPrefetched());
    // Each frame is drawn but the one in which the menu comes.
    for (int frame = 0; frame < 3 * TICKS_PER_SECOND; ++frame) {
        tick();
        if (findOnStage<KLVMainScene>())
            break;
        draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    const KLVMainScene* menu = findOnStage<KLVMainScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->getChildren().empty());
    EXPECT_EQ(spritesAwaitingPictures(*menu), 0);
}

} // namespace
} // namespace kelvora
