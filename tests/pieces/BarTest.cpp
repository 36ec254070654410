/*
 * Drives a bar through its states and looks at the sprites and the label that it is made of. The
 * fixture's schedule calls the bar's update, so the tests let a tick pass between a change and the
 * look at its result.
 */
#include "Classes/pieces/BarSprite.h"
#include "tests/pieces/PiecesTest.h"

namespace kelvora {
namespace {

constexpr Point LEFT_END{30, 120};

class Bar : public PiecesTest {
protected:
    // The order in which findAll() meets the bar's sprites; part() uses these values as indexes.
    enum Part { hurry, fill, ice, flash };

    void SetUp() override {
        PiecesTest::SetUp();
        bar = put(BarSprite::create());
        bar->setItemPosition(LEFT_END);
        bar->setProportion(0.5f);
        owner.start();
        tick();
    }

    Sprite* part(Part which) const { return findAll<Sprite>(bar).at(which); }

    BarSprite* bar = nullptr;
    // Reads the pointer at each call, so the bar has to exist before the schedule starts.
    Schedule owner{[this](float dt) { bar->update(dt); }};
};

TEST_F(Bar, FillsFromItsLeftEnd) {
    EXPECT_EQ(bar->barBoundBox().x, LEFT_END.x);
    EXPECT_EQ(bar->barBoundBox().width, part(fill)->getContentSize().width / 2);
}

TEST_F(Bar, HurryBlinksOnHoweverOftenItIsSet) {
    for (int ticks = 0; ticks < 15; ++ticks) {
        // Set anew before every tick: a blink that started over each time would never reach its
        // second picture.
        bar->changeState(BAR_HURRY);
        tick();
    }
    EXPECT_TRUE(part(hurry)->isVisible());
    EXPECT_EQ(part(hurry)->getFrame(), frameFor("play_item_hurry2"));
    bar->changeState(BAR_NORMAL);
    tick();
    EXPECT_FALSE(part(hurry)->isVisible());
}

TEST_F(Bar, RefillEndsTheHurrySweepsAlongTheFillAndEndsByItself) {
    bar->changeState(BAR_HURRY);
    tick();
    bar->changeState(BAR_REFILL_FLASH);
    tick();
    EXPECT_FALSE(part(hurry)->isVisible());
    EXPECT_EQ(part(fill)->getFrame(), frameFor("play_item_bar_yellow"));
    EXPECT_EQ(ticksUntil([&] { return bar->getState() == BAR_NORMAL; }), 42);
    EXPECT_EQ(part(flash)->getPosition(), (Point{bar->barBoundBox().width, LEFT_END.y}));

    // The state is normal already, but the pictures follow one update later.
    tick();
    EXPECT_EQ(part(fill)->getFrame(), frameFor("play_item_bar"));
    EXPECT_FALSE(part(flash)->isVisible());
    EXPECT_FALSE(part(flash)->hasRunningActions());
    EXPECT_EQ(part(flash)->getPosition(), LEFT_END);
}

TEST_F(Bar, EachFreezeThawsFromHalfOpacityInASecond) {
    // The second round shows that a thaw starts from 125 again, not from the 0 that the first one
    // left.
    for (int freeze = 0; freeze < 2; ++freeze) {
        bar->changeState(BAR_BING_SHOW);
        tick();
        EXPECT_EQ(part(ice)->getOpacity(), 255);
        bar->changeState(BAR_BING_FADE);
        tick();
        EXPECT_EQ(part(ice)->getOpacity(), 125);
        tick(70);
        EXPECT_EQ(part(ice)->getOpacity(), 0);
        bar->changeState(BAR_NORMAL);
        tick();
    }
}

TEST_F(Bar, LabelFollowsTheClockOnceItHasAMaximum) {
    const Label* label = findAll<Label>(bar).at(0);
    EXPECT_FALSE(label->isVisible());
    bar->setIsShowTimeLabel(true);
    tick();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getText(), "1:00");

    bar->setiMaxTime(60);
    // With a maximum set, minutes are not carried: 60 seconds read "0:60", unlike the "1:00" shown
    // before.
    for (const auto& [seconds, text] : {std::pair{7, "0:07"}, {42, "0:42"}, {60, "0:60"}}) {
        bar->setiCurTime(seconds);
        tick();
        EXPECT_EQ(label->getText(), text);
    }
}

} // namespace
} // namespace kelvora
