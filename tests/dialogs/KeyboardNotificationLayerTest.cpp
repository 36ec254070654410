/*
 * Tests a layer that tells taps on a tracked node from taps beside it and lifts its children when
 * a keyboard would cover that node. A subclass writes down each report, and the keyboard's coming
 * and going is announced by hand, so no real keyboard takes part. The expected positions all
 * follow from the tracked box set up in the fixture.
 */
#include "Classes/dialogs/KeyboardNotificationLayer.h"

#include "tests/support/EngineTest.h"

namespace kelvora {
namespace {

// Opens trackedNode to the tests and strings the reports together, so that a tap reported twice
// would read inin and fail.
struct TrackingLayer : KeyboardNotificationLayer {
    using KeyboardNotificationLayer::trackedNode;
    void onClickTrackNode(bool inside) override { taps += inside ? "in" : "out"; }

    std::string taps;
};

/// The tracked box reaches from (250, 280) to (350, 320).
class KeyboardNotificationLayerTest : public EngineTest {
protected:
    KeyboardNotificationLayerTest() {
        openView();
        layer = make<TrackingLayer>();
        layer->trackedNode = field = make<Node>();
        field->setContentSize({100, 40});
        field->setPosition({300, 300});
        layer->addChild(field);
        show(layer);
    }

    static void showKeyboard(float height) {
        Keyboard::shared().announceAppearing({{}, {0, 0, 640, height}});
    }
    static void hideKeyboard() { Keyboard::shared().announceGone({}); }

    TrackingLayer* layer;
    Node* field;
};

TEST_F(KeyboardNotificationLayerTest, TellsTapsInsideFromTapsOutsideAndFromDrags) {
    // The box's edge counts as inside. A touch that moves less than 6 along each axis is still a
    // tap, so 5.9 on both passes while 6 on one does not. A clicked rectangle replaces the node's
    // box, unless its height is 0.
    const struct {
        Rect clickedRect;
        Point from, to;
        std::string told;
    } cases[]{
        {{}, {350, 320}, {350, 320}, "in"},
        {{}, {351, 300}, {351, 300}, "out"},
        {{}, {300, 300}, {305.9f, 294.1f}, "in"},
        {{}, {300, 300}, {306, 300}, ""},
        {{}, {300, 300}, {300, 294}, ""},
        {{0, 0, 50, 50}, {20, 20}, {20, 20}, "in"},
        {{0, 0, 50, 50}, {300, 300}, {300, 300}, "out"},
        {{0, 0, 50, 0}, {300, 300}, {300, 300}, "in"},
    };
    for (const auto& [clickedRect, from, to, told] : cases) {
        layer->setClickedRect(clickedRect);
        drag(from, to);
        EXPECT_EQ(std::exchange(layer->taps, ""), told) << testing::PrintToString(to);
    }
}

TEST_F(KeyboardNotificationLayerTest, LiftsItsChildrenOnceAndLowersThemAgain) {
    // The box's lower edge is at 280, so a keyboard of 400 covers 120 and the node goes from 300
    // to 420. The second one finds it lifted already and adds nothing.
    showKeyboard(400);
    showKeyboard(500);
    EXPECT_EQ(field->getPosition().y, 420);
    hideKeyboard();
    // A second lowering would take the node to 180.
    hideKeyboard();
    EXPECT_EQ(field->getPosition().y, 300);
}

TEST_F(KeyboardNotificationLayerTest, AKeyboardThatCoversNothingMovesNothing) {
    // At 280 the keyboard only touches the lower edge. Hiding it must not lower what was never
    // lifted.
    for (const float height : {200, 280}) {
        showKeyboard(height);
        EXPECT_EQ(field->getPosition().y, 300);
        hideKeyboard();
        EXPECT_EQ(field->getPosition().y, 300);
    }
}

TEST_F(KeyboardNotificationLayerTest, DoesNothingWithoutATrackedNode) {
    layer->trackedNode = nullptr;
    tap(Point{300, 300});
    showKeyboard(400);
    EXPECT_EQ(layer->taps, "");
    EXPECT_EQ(field->getPosition().y, 300);
}

} // namespace
} // namespace kelvora
