#include "engine/input/InputDispatcher.h"

#include "engine/app/Director.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <functional>

namespace kelvora {
namespace {

/// The box of a change that reaches every place.
constexpr Rect EVERYWHERE{-1e9f, -1e9f, 2e9f, 2e9f};

Touch makeTouch(int id, Point location) {
    return {id, location, {location.x, Director::shared().getWinSize().height - location.y}};
}

/// A copy that keeps the layers alive, since a handler may change the list or drop a layer.
template <class Entry, class Projection = std::identity>
std::vector<Ref<Layer>> held(const std::vector<Entry>& entries, Projection layerOf = {}) {
    std::vector<Ref<Layer>> layers;
    for (const Entry& entry : entries)
        layers.emplace_back(std::invoke(layerOf, entry));
    return layers;
}

} // namespace

InputDispatcher& InputDispatcher::shared() {
    static auto& dispatcher = *new InputDispatcher;
    return dispatcher;
}

void InputDispatcher::touchBegan(int id, Point location, int clicks) {
    const long aimedAlone = ticks - settlingTicks;
    if (clicks <= 1 || ticks - lastPressTick > LONGEST_CLICK_GAP_TICKS)
        seriesBegan = ticks;
    lastPressTick = ticks;
    // What the first click brought on came after the series was aimed, even in the same tick.
    aimedAt = clicks <= 1 ? aimedAlone : std::min(aimedAlone, seriesBegan - 1);
    forgetOldChanges();
    const Touch touch = makeTouch(id, location);
    finishTouch(touch, &Layer::onTouchCancelled); // in case its end got lost
    const Size window = Director::shared().getWinSize();
    if (!Rect{0, 0, window.width, window.height}.contains(location))
        return;
    noteTouchAreas(); // what changed since the tick, as the press before took its effect
    // What took presses here went after the press was aimed, or the whole screen changed: the
    // player did not see what is left.
    if (std::ranges::any_of(changes, [&](const TouchArea& change) {
            return change.since > aimedAt && change.box.contains(location);
        }))
        return;
    const long screen = screenChanges;
    for (Layer* layer : held(touchLayers, &Registration::layer)) {
        if (screenChanges != screen)
            return; // a layer that took the press changed the screen with it
        if (!takesTouches(layer))
            continue;
        // A newcomer here takes nothing, nor do the layers asked after it, which it stands before.
        if (cameAfterAim(*layer, location))
            return;
        if (!layer->onTouchBegan(touch))
            continue;
        if (takesTouches(layer))
            claims.push_back({layer, touch});
        if (layer->swallowsTouches())
            return;
    }
}

bool InputDispatcher::cameAfterAim(Layer& layer, Point location) {
    const auto registration = std::ranges::find(touchLayers, &layer, &Registration::layer);
    const long joined = registration == touchLayers.end() ? ticks : registration->since;
    return std::ranges::any_of(layer.getTouchAreas(), [&](const TouchArea& area) {
        return area.box.contains(location) && std::max(area.since, joined) > aimedAt;
    });
}

void InputDispatcher::forgetOldChanges() {
    // A press to come is aimed no earlier than a hold before it, nor, while its series may still
    // go on, than its series' first click.
    long earliestAim = ticks - std::max(settlingTicks, SETTLING_TICKS);
    if (ticks - lastPressTick <= LONGEST_CLICK_GAP_TICKS)
        earliestAim = std::min(earliestAim, seriesBegan - 1);
    std::erase_if(changes, [&](const TouchArea& change) { return change.since <= earliestAim; });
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
    for (Layer* layer : held(touchLayers, &Registration::layer)) {
        const auto claim = std::find(claims.begin(), claims.end(), Claim{layer, touch});
        if (claim == claims.end())
            continue;
        claim->touch = touch;
        (layer->*handler)(touch);
    }
}

void InputDispatcher::tick() {
    noteTouchAreas(); // what changed in the tick that ends, at that tick's moment
    ++ticks;
    forgetOldChanges();
}

void InputDispatcher::noteTouchAreas() {
    for (Layer* layer : held(touchLayers, &Registration::layer))
        if (takesTouches(layer))
            layer->getTouchAreas();
}

void InputDispatcher::screenChanged() {
    ++screenChanges;
    placeChanged(EVERYWHERE);
}

void InputDispatcher::placeChanged(Rect box) {
    changes.push_back({box, ticks});
}

void InputDispatcher::backPressed() {
    for (Layer* layer : held(backKeyLayers))
        layer->onBackKey();
}

bool InputDispatcher::takesTouches(Layer* layer) const {
    return std::ranges::find(touchLayers, layer, &Registration::layer) != touchLayers.end();
}

void InputDispatcher::addTouchLayer(Layer* layer) {
    if (takesTouches(layer))
        return;
    const auto place = std::ranges::find_if(touchLayers, [layer](const Registration& other) {
        return other.layer->getTouchPriority() >= layer->getTouchPriority();
    });
    touchLayers.insert(place, {layer, ticks});
    ++screenChanges;
}

void InputDispatcher::removeTouchLayer(Layer* layer) {
    std::erase_if(claims, [layer](const Claim& claim) { return claim.layer == layer; });
    if (!takesTouches(layer))
        return;
    // What it stood before is uncovered now.
    for (const TouchArea& area : layer->getTouchAreas())
        placeChanged(area.box);
    std::erase_if(touchLayers, [layer](const Registration& entry) { return entry.layer == layer; });
    ++screenChanges;
}

void InputDispatcher::addBackKeyLayer(Layer* layer) {
    if (std::ranges::find(backKeyLayers, layer) == backKeyLayers.end())
        backKeyLayers.push_back(layer);
}

void InputDispatcher::removeBackKeyLayer(Layer* layer) {
    std::erase(backKeyLayers, layer);
}

} // namespace kelvora
