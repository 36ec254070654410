/*
 * Keeps the dispatcher's lists in step with two flags and the stage: a layer is listed for touches
 * or the Back key only while it is on stage with that flag set.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"
#include "engine/input/InputDispatcher.h"

namespace kelvora {

Layer::Layer() {
    setContentSize(Director::shared().getWinSize());
}

Layer::~Layer() {
    updateRegistration(false);
}

void Layer::setTouchEnabled(bool enable) {
    touchEnabled = enable;
    updateRegistration(isOnStage());
}

void Layer::setBackKeyEnabled(bool enable) {
    backKeyEnabled = enable;
    updateRegistration(isOnStage());
}

void Layer::onEnter() {
    // Before the children enter, so that a child layer of equal priority comes later and is asked
    // first.
    updateRegistration(true);
    Node::onEnter();
}

void Layer::onExit() {
    updateRegistration(false);
    Node::onExit();
}

void Layer::updateRegistration(bool listening) {
    InputDispatcher& input = InputDispatcher::shared();
    if (listening && touchEnabled)
        input.addTouchLayer(this);
    else
        input.removeTouchLayer(this);
    if (listening && backKeyEnabled)
        input.addBackKeyLayer(this);
    else
        input.removeBackKeyLayer(this);
}

} // namespace kelvora
