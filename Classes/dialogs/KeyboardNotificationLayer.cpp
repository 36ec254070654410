/*
 * Tells taps from drags, and moves the children up once for the keyboard and back by the same
 * distance.
 */
#include "Classes/dialogs/KeyboardNotificationLayer.h"

namespace kelvora {
namespace {

constexpr float SHORTEST_DRAG = 6;
constexpr Point NOWHERE{-1, -1};

bool isDrag(Point distance) {
    // One axis is enough: a move of (6, 0) is a drag, while (5, 5) is still a tap.
    return std::abs(distance.x) >= SHORTEST_DRAG || std::abs(distance.y) >= SHORTEST_DRAG;
}

} // namespace

bool KeyboardNotificationLayer::onTouchBegan(const Touch& touch) {
    touchBeginPoint = touch.viewLocation;
    return true;
}

void KeyboardNotificationLayer::onTouchEnded(const Touch& touch) {
    if (!trackedNode)
        return;
    if (isDrag(touch.viewLocation - touchBeginPoint))
        touchBeginPoint = NOWHERE;
    else
        onClickTrackNode(getTrackedRect().contains(toLocal(touch.location)));
}

void KeyboardNotificationLayer::onKeyboardAppearing(const KeyboardChange& change) {
    if (!trackedNode || isLifted)
        return;
    const Rect tracked = getTrackedRect();
    if (!tracked.intersects(change.after))
        return;
    // Brings the lower edge of the tracked area level with the keyboard's top: with the top at 300
    // and the edge at 250, the children rise by 50. The height is kept for the way back.
    liftHeight = change.after.maxY() - tracked.y;
    isLifted = liftHeight > 0;
    shiftChildren(liftHeight);
}

void KeyboardNotificationLayer::onKeyboardGone(const KeyboardChange&) {
    if (std::exchange(isLifted, false))
        shiftChildren(-liftHeight);
}

Rect KeyboardNotificationLayer::getTrackedRect() const {
    if (clickedRect.width != 0 && clickedRect.height != 0)
        return clickedRect;
    return Rect::around(trackedNode->getPosition(), trackedNode->getContentSize());
}

void KeyboardNotificationLayer::shiftChildren(float distance) {
    for (Node* child : getChildren())
        child->shiftBy({0, distance});
}

} // namespace kelvora
