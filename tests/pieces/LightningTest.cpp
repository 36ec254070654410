/*
 * Checks lightning bolts at three levels: the darts of a single node, the glows that a drawn bolt
 * leaves in a sprite batch, and the pixels of a captured picture. The fixture gives its effects
 * one stage and one batch, so glows of different effects can add up and be cleared together. Glows
 * appear when a bolt is drawn, so the tests draw before they look at the batch.
 */
#include "Classes/pieces/ElectricEffect.h"
#include "engine/render/Renderer.h"
#include "tests/pieces/PiecesTest.h"

namespace kelvora {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Lightning : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        glows = put(make<SpriteBatch>());
    }

    /// An effect of one bolt that stands still on these points.
    Ref<ElectricEffect> strike(ElectricEffectType type, int density, std::vector<Point> points) {
        // A caller may drop the result: the bolt hangs on the stage and is still drawn.
        auto effect = makeRef<ElectricEffect>(
            glows, std::vector{resourceName("play_electric_point1")}, stage);
        effect->setEffectType(type);
        effect->setDensity(density);
        ElectricFlow* bolt = effect->addFlow(0);
        for (const Point point : points)
            bolt->AddNode(point, 0, 1);
        return effect;
    }

    /// The sum of the colour channels at a point of a picture of the design size.
    static int brightness(const Image& picture, int x, int y) {
        // The picture's first row is its top, while y counts from the bottom: at a height of 960,
        // y = 300 is row 659. A pixel takes four bytes, and the sum leaves out the fourth.
        const auto* pixel = &picture.pixels[((picture.height - 1 - y) * picture.width + x) * 4];
        return pixel[0] + pixel[1] + pixel[2];
    }

    SpriteBatch* glows = nullptr;
};

TEST_F(Lightning, NodeDartsAsFarAsItsRadiusInAnyDirectionAndJumpsBack) {
    constexpr Point ANCHOR{100, 200};
    // A step covers 10 points, so a radius of 80 allows 8 steps. A radius below one step, zero or
    // negative leaves the node on its anchor.
    for (const auto& [radius, steps] : {std::pair{80.0f, 8}, {5.0f, 0}, {0.0f, 0}, {-10.0f, 0}}) {
        ElectricNode node(ANCHOR, radius, 1);
        for (int dart = 0; dart < 200; ++dart) {
            for (int step = 0; step < steps; ++step)
                node.update(1);
            ASSERT_NEAR((node.getPosition() - ANCHOR).length(), steps * 10, 0.01);
            // The node has reached its limit, so even an update of no time sends it back.
            node.update(0);
            ASSERT_EQ(node.getPosition(), ANCHOR);
        }
    }
}

TEST_F(Lightning, GlowsSitOnTheSamplesOfEachCurve) {
    // At a density of 2, two stretches give four samples, and the end point has none. Catmull-Rom
    // repeats the end points as outer neighbours: halfway along the first stretch, x = (9 * 160 -
    // 320) / 16 = 70 and y = 9 * 160 / 16 = 90.
    const std::pair<ElectricEffectType, std::vector<Point>> curves[]{
        {ElectricEffectTypeLine, {{0, 0}, {80, 80}, {160, 160}, {240, 80}}},
        {ElectricEffectTypeBezier, {{0, 0}, {80, 60}, {160, 160}, {230, 90}}},
        {ElectricEffectTypeCatmullRom, {{0, 0}, {70, 90}, {160, 160}, {250, 90}}},
    };
    for (const auto& [type, samples] : curves) {
        const auto effect = strike(type, 2, {{0, 0}, {160, 160}, {320, 0}});
        draw();
        tick();
        draw();
        std::vector<Point> places;
        for (const Node* glow : glows->getChildren())
            places.push_back(glow->getPosition());
        EXPECT_EQ(places, samples) << "curve " << type;
        // The batch is shared, so these glows would otherwise be counted with the next curve's.
        effect->clearFlows();
    }
}

TEST_F(Lightning, DrawsAWhiteLineThatStopsOneSampleShort) {
    // The samples stand at 100, 200, 300 and 400, and the line ends at 300. The half in 300.5
    // centres it on pixel row 300.
    strike(ElectricEffectTypeLine, 4, {{100, 300.5f}, {500, 300.5f}});
    glows->setVisible(false);
    const Image picture = capture();
    EXPECT_EQ(Renderer::shared().getDrawCalls(), 1);
    EXPECT_EQ(brightness(picture, 290, 300), 3 * 255);
    EXPECT_EQ(brightness(picture, 290, 303), 0);
    EXPECT_EQ(brightness(picture, 310, 300), 0);
}

TEST_F(Lightning, GlowsAddUpAndShareOneDrawCall) {
    // The last sample, at 300, has a glow but no line.
    const std::vector<Point> bolt{{100, 300}, {500, 300}};
    strike(ElectricEffectTypeLine, 2, bolt);
    draw();
    const int one = brightness(capture(), 300, 300);
    strike(ElectricEffectTypeLine, 2, bolt);
    draw();
    EXPECT_GT(one, 100);
    EXPECT_GT(brightness(capture(), 300, 300), one * 1.6);
    EXPECT_LE(Renderer::shared().getDrawCalls(), 3);
}

TEST_F(Lightning, BoltStepsItselfAndOnceMoreThroughItsEffect) {
    const auto effect = strike(ElectricEffectTypeLine, 5, {});
    ElectricFlow* bolt = effect->getElectricFlowList().front();
    bolt->AddNode({0, 0}, 80, 1);
    // The stage moves the node by 10 points and the call below by 10 more, hence 20.
    tick();
    effect->update(TICK_SECONDS);
    EXPECT_NEAR(bolt->getElectricNodeList().front().getPosition().length(), 20, 0.01);
    EXPECT_NEAR(ticksUntil([bolt] { return bolt->getAge() == 0; }), 11, 1);

    draw();
    EXPECT_THAT(glows->getChildren(), IsEmpty()) << "one node makes no bolt";
}

TEST_F(Lightning, ClearingTakesOwnBoltsAndEveryGlowOfTheBatch) {
    const auto cleared = strike(ElectricEffectTypeLine, 5, {{0, 0}, {100, 100}});
    const auto other = strike(ElectricEffectTypeBezier, 5, {{0, 0}, {100, 100}});
    draw();
    ASSERT_THAT(glows->getChildren(), SizeIs(10));
    cleared->clearFlows();
    // The other bolt stays on the stage, but drawing it does not bring its glows back.
    tick();
    draw();
    EXPECT_THAT(glows->getChildren(), IsEmpty());
    EXPECT_THAT(findAll<ElectricFlow>(stage), SizeIs(1));
}

} // namespace
} // namespace kelvora
