#pragma once

#include "engine/input/Keyboard.h"
#include "engine/scene/Layer.h"

namespace kelvora {

/// Serves one tracked node: tells the subclass whether a tap has landed on it, and lifts the
/// layer's children while the on-screen keyboard would cover it.
class KeyboardNotificationLayer : public Layer, public KeyboardListener {
public:
    KeyboardNotificationLayer() { setTouchEnabled(true); }

    /// In the layer's space. It stands for the tracked node's box unless its width or height is 0.
    Rect getClickedRect() const { return clickedRect; }
    void setClickedRect(const Rect& rect) { clickedRect = rect; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onKeyboardAppearing(const KeyboardChange& change) override;
    void onKeyboardGone(const KeyboardChange& change) override;

protected:
    /// For every tap, but not for a drag.
    virtual void onClickTrackNode(bool inside) = 0;

    /// Not owned. While it is null the layer does nothing.
    Node* trackedNode = nullptr;

private:
    Rect getTrackedRect() const;
    void shiftChildren(float distance);

    Rect clickedRect;
    Point touchBeginPoint;
    float liftHeight = 0;
    bool isLifted = false;
};

} // namespace kelvora
