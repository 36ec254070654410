#pragma once

#include "engine/base/Object.h"
#include "engine/input/Touch.h"

#include <vector>

namespace kelvora {

class Layer;

/// Hands touches and the Back key from the host to the layers on stage.
class InputDispatcher {
public:
    static InputDispatcher& shared();

    // From the host. Locations are in design points; a touch outside the window does not begin.
    void touchBegan(int id, Point location);
    void touchMoved(int id, Point location);
    void touchEnded(int id, Point location);
    /// Ends every touch without effect, as when the application goes to the background.
    void cancelTouches();
    /// Every layer that listens when the key goes down hears it, in the order of registration,
    /// even one that an earlier layer has removed meanwhile.
    void backPressed();

    // From layers.
    void addTouchLayer(Layer* layer);
    void removeTouchLayer(Layer* layer);
    void addBackKeyLayer(Layer* layer);
    void removeBackKeyLayer(Layer* layer);

private:
    struct Claim {
        Layer* layer;
        Touch touch;
        bool operator==(const Claim& other) const {
            return layer == other.layer && touch.id == other.touch.id;
        }
    };
    using TouchHandler = void (Layer::*)(const Touch&);

    bool takesTouches(Layer* layer) const;
    void tellClaimants(const Touch& touch, TouchHandler handler);
    void finishTouch(const Touch& touch, TouchHandler handler);

    std::vector<Layer*> touchLayers; // in the order in which they are asked
    std::vector<Layer*> backKeyLayers;
    std::vector<Claim> claims;
};

} // namespace kelvora
