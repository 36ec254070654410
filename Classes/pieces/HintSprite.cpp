/*
 * Places four arrows just outside the edges of a cell and runs the same bounce on each. The bounce
 * leaves them hidden and starting it does not show them, so a repeated hint needs
 * setVisableAll(true) as well.
 */
#include "Classes/pieces/HintSprite.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

struct Side {
    Point outwards;
    float rotation; // of a picture that points up
};

constexpr std::array<Side, 4> SIDES{{{{0, -1}, 0}, {{-1, 0}, 90}, {{1, 0}, -90}, {{0, 1}, 180}}};

constexpr int BOUNCES = 3;
constexpr float BOUNCE_POINTS = 3;
constexpr float BOUNCE_SECONDS = 0.3f;

Action* bounceAndHide(const Side& side) {
    // One bounce goes 3 points in and back in 0.6 seconds, so the arrows hide after 1.8.
    Action* inwards = actions::moveBy(BOUNCE_SECONDS, -side.outwards * BOUNCE_POINTS);
    return actions::sequence(
        {actions::repeat(actions::sequence({inwards, inwards->reversed()}), BOUNCES),
         actions::hide()});
}

} // namespace

HintSprite::HintSprite() {
    for (std::size_t i = 0; i < SIDES.size(); ++i) {
        Sprite* arrow = arrows[i] = spriteFor("play_item_note_hint");
        const float length = arrow->getContentSize().height;
        const Point outwards = SIDES[i].outwards;
        // Half the cell plus half the arrow: a cell 80 wide and an arrow 20 long give 50, where
        // the arrow's end meets the cell's edge.
        arrow->setPosition({outwards.x * (config().getJewelsWidth() + length) / 2,
                            outwards.y * (config().getJewelsHeight() + length) / 2});
        arrow->setRotation(SIDES[i].rotation);
        addChild(arrow);
    }
}

void HintSprite::setColRow(int row, int col) {
    setPosition(cellCentre(static_cast<float>(row), static_cast<float>(col)));
}

void HintSprite::setVisableAll(bool show) {
    for (Sprite* arrow : arrows)
        arrow->setVisible(show);
}

void HintSprite::startAnimate(bool start) {
    // The arrows start together and run equally long, so the first speaks for all four.
    if (start && arrows.front()->hasRunningActions())
        return;
    for (std::size_t i = 0; i < SIDES.size(); ++i) {
        arrows[i]->stopAllActions();
        if (start)
            arrows[i]->runAction(bounceAndHide(SIDES[i]));
    }
}

} // namespace kelvora
