/*
 * Steps a set of control points, draws a curve along them and lays glow sprites on the samples of
 * that curve. update() moves the points and draw() reads them, so the glows, which live in the
 * shared batch and not under the bolt, follow only when the bolt is drawn.
 */
#include "Classes/pieces/ElectricFlow.h"

#include "Classes/core/Config.h"
#include "Classes/pieces/PrimitiveUtil.h"

#include <array>

namespace kelvora {
namespace {

// In the order of ElectricEffectType.
constexpr std::array DRAW_CURVE{PrimitiveUtil::DrawLine, PrimitiveUtil::DrawBezierCurve,
                                PrimitiveUtil::DrawCatmullRomCurve};

// The glows overlap and add up, so each is dim; their opacity flickers from frame to frame.
constexpr Colour GLOW_COLOUR{128, 128, 128};
constexpr int GLOW_OPACITY = 160;
constexpr int GLOW_FLICKER = 32;

} // namespace

ElectricFlow::ElectricFlow(std::vector<std::string> frames, SpriteBatch* batch, float seconds)
    : glowBatch(batch), glowFrames(std::move(frames)) {
    glowBatch->setBlendMode(BlendMode::additive);
    if (seconds != 0)
        LifeSpan = seconds;
    Reset();
}

void ElectricFlow::AddNode(Point anchor, float radius, float speed) {
    ElectricNodeList.emplace_back(anchor, radius, speed);
}

void ElectricFlow::Reset() {
    Age = 0;
    // The index relies on getRandomNumber() leaving out its upper bound.
    if (!glowFrames.empty())
        currentFrame = glowFrames[Config::getRandomNumber(0, static_cast<int>(glowFrames.size()))];
}

void ElectricFlow::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ElectricFlow::update(float dt) {
    if (Age < LifeSpan)
        Age += dt;
    else
        Reset();
    for (ElectricNode& node : ElectricNodeList)
        node.update(dt);
}

void ElectricFlow::draw(Renderer& /*renderer*/, const DrawState& state) {
    // A curve needs two control points; with fewer, nothing is drawn and the glows stay as they
    // were.
    if (ElectricNodeList.size() < 2)
        return;
    const std::vector<Point> samples = DRAW_CURVE[EffectType](state, ElectricNodeList, Density);
    // The first draw with a frame fixes the number of glows. If a later draw returns more samples,
    // the extra ones go without a glow.
    if (glowSprites.empty() && !currentFrame.empty())
        makeGlows(samples.size());
    placeGlows(samples);
}

void ElectricFlow::makeGlows(std::size_t count) {
    SpriteFrame* frame = SpriteFrameCache::shared().getFrame(currentFrame);
    while (glowSprites.size() < count) {
        Sprite* glow = glowSprites.emplace_back(makeRef<Sprite>());
        glow->setFrame(frame);
        glow->setColour(GLOW_COLOUR);
        glowBatch->addChild(glow);
    }
}

void ElectricFlow::placeGlows(const std::vector<Point>& samples) {
    // One opacity serves the whole bolt, from 160 up to about 192.
    const int opacity = GLOW_OPACITY + Config::getRandomNumber(0, GLOW_FLICKER);
    for (std::size_t i = 0; i < std::min(samples.size(), glowSprites.size()); ++i) {
        glowSprites[i]->setOpacity(opacity);
        glowSprites[i]->setPosition(samples[i]);
    }
}

} // namespace kelvora
