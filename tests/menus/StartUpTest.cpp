#include "Classes/menus/RootScene.h"
#include "tests/menus/MenuTest.h"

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

} // namespace
} // namespace kelvora
