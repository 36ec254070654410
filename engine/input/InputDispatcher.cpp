#include "engine/input/InputDispatcher.h"

#include "engine/app/Director.h"
#include "engine/scene/Layer.h"

#include <algorithm>

namespace kelvora {
namespace {

Touch makeTouch(int id, Point location) {
    return {id, location, {location.x, Director::shared().getWinSize().height - location.y}};
}

/// A copy that keeps the layers alive, since a handler may change the list or drop a layer.
std::vector<Ref<Layer>> held(const std::vector<Layer*>& layers) {
    return {layers.begin(), layers.end()};
}

} // namespace

InputDispatcher& InputDispatcher::shared() {
    static auto& dispatcher = *new InputDispatcher;
    return dispatcher;
}

void InputDispatcher::touchBegan(int id, Point location, int clicks) {
    pressClicks = clicks;
    if (clicks <= 1)
        firstClickTick = ticks;
    const Touch touch = makeTouch(id, location);
    finishTouch(touch, &Layer::onTouchCancelled); // in case its end got lost
    const Size window = Director::shared().getWinSize();
    if (!Rect{0, 0, window.width, window.height}.contains(location))
        return;
    // What is under the pointer came after the press was aimed, at what went.
    if (isAimedBefore(lastChangeTick))
        return;
    const long screen = screenChanges;
    for (Layer* layer : held(touchLayers)) {
        if (screenChanges != screen)
            return; // a layer that took the press changed the screen with it
        if (!takesTouches(layer) || !layer->onTouchBegan(touch))
            continue;
        if (takesTouches(layer))
            claims.push_back({layer, touch});
        if (layer->swallowsTouches())
            return;
    }
}

bool InputDispatcher::isAimedBefore(long tick) const {
    return ticks - tick < settlingTicks || (pressClicks > 1 && tick >= firstClickTick);
}

void InputDispatcher::touchMoved(int id, Point location) {
    tellClaimants(makeTouch(id, location), &Layer::onTouchMoved);
}

void InputDispatcher::touchEnded(int id, Point location) {
    finishTouch(makeTouch(id, location), &Layer::onTouchEnded);
}

void InputDispatcher::cancelTouches() {
    while (!claims.empty())
        finishTouch(Touch(claims.front().touch), &Layer::onTouchCancelled);
}

void InputDispatcher::finishTouch(const Touch& touch, TouchHandler handler) {
    tellClaimants(touch, handler);
    std::erase_if(claims, [&](const Claim& claim) { return claim.touch.id == touch.id; });
}

void InputDispatcher::tellClaimants(const Touch& touch, TouchHandler handler) {
    for (Layer* layer : held(touchLayers)) {
        const auto claim = std::find(claims.begin(), claims.end(), Claim{layer, touch});
        if (claim == claims.end())
            continue;
        claim->touch = touch;
        (layer->*handler)(touch);
    }
}

void InputDispatcher::screenChanged() {
    ++screenChanges;
    lastChangeTick = ticks;
}

void InputDispatcher::backPressed() {
    for (Layer* layer : held(backKeyLayers))
        layer->onBackKey();
}

bool InputDispatcher::takesTouches(Layer* layer) const {
    return std::ranges::find(touchLayers, layer) != touchLayers.end();
}

void InputDispatcher::addTouchLayer(Layer* layer) {
    if (takesTouches(layer))
        return;
    const auto place = std::ranges::find_if(touchLayers, [layer](const Layer* other) {
        return other->getTouchPriority() >= layer->getTouchPriority();
    });
    touchLayers.insert(place, layer);
    screenChanged();
}

void InputDispatcher::removeTouchLayer(Layer* layer) {
    std::erase_if(claims, [layer](const Claim& claim) { return claim.layer == layer; });
    if (std::erase(touchLayers, layer) > 0)
        screenChanged();
}

void InputDispatcher::addBackKeyLayer(Layer* layer) {
    if (std::ranges::find(backKeyLayers, layer) == backKeyLayers.end())
        backKeyLayers.push_back(layer);
}

void InputDispatcher::removeBackKeyLayer(Layer* layer) {
    std::erase(backKeyLayers, layer);
}

} // namespace kelvora
