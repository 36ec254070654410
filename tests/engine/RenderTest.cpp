/*
 * Draws small scenes and checks single pixels or the lit area of the result. A test fills the
 * stage that its fixture has put on show, mostly with sprites from a sheet of flat colours, and
 * capture() then gives an image that pixelAt and litArea read with y counted from the bottom. A
 * view opened at another size shows the same stage, so its points must land on other pixels.
 */
#include "engine/app/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FillLayer.h"
#include "engine/scene/ScrollView.h"
#include "tests/engine/StageTest.h"

namespace kelvora {
namespace {

constexpr int BLACK = 0x000000;
constexpr int RED = 0xFF0000;
constexpr int GREEN = 0x00FF00;
constexpr int BLUE = 0x0000FF;
constexpr int WHITE = 0xFFFFFF;

/// The box around every pixel that is not black.
Rect litArea(const Image& image) {
    // The bounds start inside out, so that the first lit pixel sets all four. A wholly black image
    // leaves them so, and the box comes out with a negative size: {640, 960, -640, -960} for 640
    // by 960.
    int left = image.width, right = -1, bottom = image.height, top = -1;
    for (int i = 0; i < image.width * image.height; ++i) {
        const int x = i % image.width;
        const int y = i / image.width;
        if (pixelAt(image, x, y) == BLACK)
            continue;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return {float(left), float(bottom), float(right + 1 - left), float(top + 1 - bottom)};
}

using RenderTest = StageTest;

TEST_F(RenderTest, SpritesAreDrawnWhereAndHowTheyStand) {
    useSamplePackage();
    // Two by six pixels at a scale of 0.1 make 20 by 60 points, so this one covers y 70 to 130 and
    // turns from green to red at 100.
    addSprite("stripes", {100, 100});
    addSprite("stripes", {200, 100})->setRotation(90);
    addSprite("stripes", {300, 100})->setTextureRect({0, 0, 20, 20});
    addSprite("half", {100, 200});
    addSprite("half", {200, 200})->setFlippedX(true);
    Sprite* parent = addSprite("red", {100, 300});
    Sprite* behind = Sprite::fromFrame("green");
    // The child is centred on its parent's lower left corner, (90, 290). The squares overlap from
    // there to (100, 300), where the order of -1 puts the parent on top.
    parent->addChild(behind, -1);
    addSprite("red", {200, 300});
    addSprite("green", {200, 300})->setBlendMode(BlendMode::additive);
    addSprite("red", {300, 300})->setColour({128, 0, 0});
    Node* faded = add();
    faded->setOpacity(51);
    // addSprite has already put the green one on the stage, and addChild moves it under the faded
    // node. Opacity 51 of 255 leaves 0x33 of its green.
    faded->addChild(addSprite("green", {400, 300}));

    const Image image = capture();
    const struct {
        const char* what;
        int x, y, colour;
    } cases[] = {{"upright, top", 100, 125, RED},
                 {"upright, bottom", 100, 75, GREEN},
                 {"turned clockwise", 225, 100, RED},
                 {"cut to its top", 300, 92, RED},
                 {"cut away", 300, 85, BLACK},
                 {"trimmed, kept", 95, 200, BLUE},
                 {"trimmed away", 105, 200, BLACK},
                 {"flipped", 205, 200, BLUE},
                 {"parent over child", 95, 295, RED},
                 {"child at the parent's corner", 85, 285, GREEN},
                 {"additive", 200, 300, 0xFFFF00},
                 {"tinted", 300, 300, 0x800000},
                 {"parent's opacity", 400, 300, 0x003300}};
    for (const auto& [what, x, y, colour] : cases)
        EXPECT_EQ(pixelAt(image, x, y), colour) << what;
}

TEST_F(RenderTest, ConsecutiveQuadsOfOneTextureAndBlendModeShareADrawCall) {
    useSamplePackage();
    const auto drawCalls = [&] {
        draw();
        return Renderer::shared().getDrawCalls();
    };
    for (int i = 0; i < 50; ++i)
        add<SpriteBatch>()->addChild(addSprite(i % 2 ? "red" : "green", {100, 100}));
    EXPECT_EQ(drawCalls(), 1);
    addSprite("red", {100, 100})->setBlendMode(BlendMode::additive);
    add<FillLayer>();
    // This has the texture and blend mode of the first fifty, yet cannot join them, as what lies
    // between must be drawn first. The fifty, the additive one, the fill and this make four.
    addSprite("red", {100, 100});
    EXPECT_EQ(drawCalls(), 4);
}

TEST_F(RenderTest, TheDesignKeepsItsProportionsAndAScrollViewClipsAtEveryScale) {
    auto* scroll = add<ScrollView>(Size{200, 400});
    scroll->setPosition({40, 80});
    scroll->setContent(make<FillLayer>());
    scroll->scrollTo({-100, -100});
    tickSeconds(ScrollView::SCROLL_SECONDS);
    EXPECT_EQ(scroll->getContent()->getPosition(), (Point{-100, -100}));

    // The smaller scale holds and the rest becomes margins. For 1000 by 480 it is 480 / 960 = 0.5:
    // the design is 320 wide, the margin 340, and the left edge 340 + 40 * 0.5 = 360.
    const std::pair<Size, Rect> cases[] = {{{640, 960}, {40, 80, 200, 400}},
                                           {{160, 240}, {10, 20, 50, 100}},
                                           {{1000, 480}, {360, 40, 100, 200}},
                                           {{320, 600}, {20, 100, 100, 200}}};
    for (const auto& [frame, lit] : cases) {
        openView(frame);
        EXPECT_EQ(litArea(capture()), lit);
        EXPECT_EQ(View::shared().toDesign({lit.x, frame.height - lit.y}), (Point{40, 80}));
    }
}

TEST_F(RenderTest, ADesignHeightCutToWholePointsLeavesNoBand) {
    // A width of 480 gives a scale of 0.75, and 1066 * 0.75 = 799.5 falls half a pixel short of
    // the window. The viewport must still cover it whole.
    for (const auto& [frame, height] : {std::pair{Size{480, 800}, 1066.f}, {{720, 1280}, 1137.f}}) {
        openView(frame, {640, height});
        EXPECT_EQ(View::shared().getViewport(), (Rect{0, 0, frame.width, frame.height}));
    }
}

TEST_F(RenderTest, ANodeMayRemoveItselfWhileItDrawsALine) {
    struct Line : Node {
        void draw(Renderer& renderer, const DrawState& state) override {
            // The stage's hold on the node ends here, in the middle of its own draw. The points
            // read below are its member, so whoever is drawing must keep it alive until draw
            // returns.
            removeFromParent();
            releaseFrameObjects();
            Shader& shader = *ShaderCache::shared().find(ShaderCache::UNIFORM_COLOUR);
            renderer.useShader(shader, state);
            shader.setUniform(shader.getUniformLocation("u_color"), {0, 0, 1, 1});
            renderer.drawLineStrip(points);
        }
        std::vector<Point> points{{0, 0.5f}, {100, 0.5f}};
    };
    useSamplePackage();
    add<Line>()->setPosition({10, 500});
    addSprite("red", {300, 300});
    tick();
    const Image image = capture();
    EXPECT_EQ(pixelAt(image, 60, 500), BLUE);
    EXPECT_EQ(pixelAt(image, 300, 300), RED);
    EXPECT_EQ(pixelAt(capture(), 60, 500), BLACK);
}

TEST_F(RenderTest, ASheetsTextureIsReadWhenFirstDrawnAndAgainAfterAContextLoss) {
    useSamplePackage();
    const Texture* texture = addSprite("red", {50, 50})->getFrame()->texture;
    EXPECT_EQ(texture->getPixelSize(), Size{});
    EXPECT_EQ(pixelAt(capture(), 50, 50), RED);

    Director::shared().reloadGraphics();
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // argument. The white pixel is written after the reload, so seeing it proves that the file is
    // read at the next draw.
    ASSERT_TRUE((Image{1, 1, {255, 255, 255, 255}}.writePng(package.path() / "sheet.png")));
    EXPECT_EQ(pixelAt(capture(), 50, 50), WHITE);
}

TEST_F(RenderTest, OnlyAnEnlargedWindowDrawsFromTheFullTextureOfASheetWithAHalf) {
    useSamplePackage();
    Image half{4, 4, std::vector<std::uint8_t>(64, 255)};
    ASSERT_TRUE(half.writePng(package.path() / "half_sheet.png"));
    const std::string list = sheetList("sheet.png");
    package.write("both.plist",
                  std::string(list).insert(list.find("<key>"),
                                           "<key>halfPrefix</key><string>half_</string>"));
    Sprite* sprite = addSprite("red", {50, 50});
    sprite->setFrame(readSheet("both.plist").at("red"));

    EXPECT_EQ(pixelAt(capture(), 50, 50), WHITE);
    openView({1280, 1920});
    EXPECT_EQ(pixelAt(capture(), 100, 100), RED);
}

TEST_F(RenderTest, ALabelIsCentredAndKeepsItsSizeInPointsAtAnyScale) {
    add<Label>("HHHH", "Arial", 40.0f)->setPosition({320, 480});
    const Rect normal = litArea(capture());
    EXPECT_NEAR(normal.centre().x, 320, 2);
    EXPECT_NEAR(normal.centre().y, 480, 4);
    openView({320, 480});
    EXPECT_NEAR(litArea(capture()).width, normal.width / 2, 3);
}

TEST_F(RenderTest, ParticlesStayWhereTheyWereThrownAndDieOut) {
    useSamplePackage();
    auto* burst = add<ParticleSystem>(SpriteFrameCache::shared().getFrame("red"),
                                      ParticleSettings{.totalParticles = 5,
                                                       .duration = 0.1f,
                                                       .emissionRate = 600,
                                                       .speed = {120, 0},
                                                       .angle = {90, 0},
                                                       .life = {1, 0},
                                                       .startSize = {10, 0},
                                                       .endSize = {-1, 0}});
    burst->setPosition({100, 100});
    tick();
    EXPECT_EQ(burst->getParticleCount(), 0);
    burst->restart();
    // At 600 a second the five are thrown at once and stay together. At 120 points a second they
    // climb 60 in these 30 ticks, from y 100 to 160, hence the box of 10 around (100, 160).
    tick(30);
    burst->setPosition({500, 500});
    EXPECT_EQ(burst->getParticleCount(), 5);
    EXPECT_EQ(litArea(capture()), (Rect{95, 155, 10, 10}));
    tick(35);
    EXPECT_EQ(burst->getParticleCount(), 0);
}

} // namespace
} // namespace kelvora
