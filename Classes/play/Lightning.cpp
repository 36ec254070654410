/*
 * Builds bolts of ten jittering points over the board and takes them away again. Straight bolts
 * share one effect, made on first use and kept, while each arc of a colour walk gets an effect of
 * its own. clearSpentBolts removes the straight ones after half a second; arcs stay until
 * initElectric is called.
 */
#include "Classes/play/Lightning.h"

#include "Classes/play/PlayScreen.h"

namespace kelvora {
namespace {

constexpr int BOLT_POINTS = 10;
constexpr float BOLT_LIFE_SPAN = 0.2f;
constexpr float BOLT_SPEED = 1;

constexpr int STRAIGHT_DENSITY = 15;
constexpr float STRAIGHT_RADIUS = 80;
constexpr float STRAIGHT_STEP = 50;
constexpr float STRAIGHT_MARGIN = 10;
constexpr float STRAIGHT_SECONDS = 0.5f;

constexpr int ARC_DENSITY = 5;
constexpr float ARC_RADIUS = 90;

// A bolt swings widest in its middle, and its ends stay still.
float jitterRadius(int point, float inMiddle) {
    constexpr float LOSS_PER_POINT = 20;
    // The middle lies at 4.5, between points 4 and 5. An arc with 90 gets 90 - 0.5 * 20 = 80 at
    // those two and 90 - 4.5 * 20 = 0 at points 0 and 9.
    return inMiddle - std::abs(point - (BOLT_POINTS - 1) / 2.0f) * LOSS_PER_POINT;
}

} // namespace

Ref<ElectricEffect> Lightning::makeEffect(ElectricEffectType type, int density) const {
    std::vector frames{resourceName("play_electric_point1"), resourceName("play_electric_point2"),
                       resourceName("play_electric_point3")};
    auto effect =
        makeRef<ElectricEffect>(screen.lightningBatchNode, std::move(frames), screen.lightningNode);
    effect->setEffectType(type);
    effect->setDensity(density);
    return effect;
}

void Lightning::initElectricEffect(Cell cell) {
    if (!rowColLightning)
        rowColLightning = makeEffect(ElectricEffectTypeLine, STRAIGHT_DENSITY);
    isRowColLightningShown = true;

    const Point centre = cellCentre(cell.row, cell.col);
    const Rect ground = config().getGroundRect();
    addStraightBolt({STRAIGHT_MARGIN, centre.y}, {STRAIGHT_STEP, 0},
                    {ground.maxX() - STRAIGHT_MARGIN, centre.y});
    addStraightBolt({centre.x, ground.y + STRAIGHT_MARGIN}, {0, STRAIGHT_STEP},
                    {centre.x, ground.maxY() - STRAIGHT_MARGIN});
}

void Lightning::addStraightBolt(Point start, Point step, Point farEnd) {
    ElectricFlow* bolt = rowColLightning->addFlow(BOLT_LIFE_SPAN);
    Point anchor = start;
    for (int point = 0; point < BOLT_POINTS; ++point) {
        bolt->AddNode(anchor, jitterRadius(point, STRAIGHT_RADIUS), BOLT_SPEED);
        anchor += step;
        // Once a step leaves the ground, the remaining points all land on the far end, so the bolt
        // still has ten. On a ground from 0 to 320 the anchors run 10, 60 and so on to 310, and
        // the last three are 310 again.
        if (!config().getGroundRect().contains(anchor))
            anchor = farEnd;
    }
}

void Lightning::initElectricEffectSpe(Point from, Point to) {
    walkLightnings.push_back(makeEffect(ElectricEffectTypeBezier, ARC_DENSITY));
    ElectricFlow* bolt = walkLightnings.back()->addFlow(BOLT_LIFE_SPAN);
    const Point step = (to - from) * (1.0f / BOLT_POINTS);
    for (int point = 0; point < BOLT_POINTS; ++point)
        bolt->AddNode(from + step * point, jitterRadius(point, ARC_RADIUS), BOLT_SPEED);
}

void Lightning::initElectric() {
    for (ElectricEffect* arc : walkLightnings)
        arc->clearFlows();
    walkLightnings.clear();
}

void Lightning::agitate(float dt) {
    if (isRowColLightning && rowColLightning)
        rowColLightning->update(dt);
    for (ElectricEffect* arc : walkLightnings)
        arc->update(dt);
}

// Later bolts do not restart the count: they go together with the first.
void Lightning::clearSpentBolts(float dt) {
    // The flag is set after the effect has been made, so clearFlows below does not meet a null
    // one.
    if (!isRowColLightningShown)
        return;
    rowColLightningTime += dt;
    if (rowColLightningTime > STRAIGHT_SECONDS) {
        isRowColLightningShown = false;
        rowColLightningTime = 0;
        rowColLightning->clearFlows();
    }
}

} // namespace kelvora
