#pragma once

#include "engine/base/Object.h"
#include "engine/input/Touch.h"

#include <vector>

namespace kelvora {

class Layer;

/// Hands touches and the Back key from the host to the layers on stage.
///
/// A press counts only on what the player could see when making it. When a screen or a dialog
/// comes or goes, which is when a layer that takes touches joins or leaves, or when the director
/// is asked for another scene, for a moment no press begins at all: a quick second click was aimed
/// at what has gone. Every click of a double or triple click is aimed where its first one was, so a
/// later click begins no press on what came since the first, however slowly the platform lets the
/// clicks follow one another. A press that began before goes on only to the layers that took it
/// then.
class InputDispatcher {
public:
    /// A little longer than the gap in a quick double click.
    static constexpr int SETTLING_TICKS = 18;

    static InputDispatcher& shared();

    // From the host. Locations are in design points; a touch outside the window does not begin.
    /// `clicks` counts the presses of a double or triple click as the platform does: 2 for the
    /// second, 1 for a press of its own, as every touch of a touch screen is.
    void touchBegan(int id, Point location, int clicks = 1);
    /// Whether the press that is beginning was aimed before this tick: it follows that tick too
    /// closely for the player to have seen what changed then, or it is a later click of a double
    /// click whose first came no later.
    bool isAimedBefore(long tick) const;
    void touchMoved(int id, Point location);
    void touchEnded(int id, Point location);
    /// Ends every touch without effect, as when the application goes to the background.
    void cancelTouches();
    /// Every layer that listens when the key goes down hears it, in the order of registration,
    /// even one that an earlier layer has removed meanwhile. The key is never held back: each
    /// press goes back one step.
    void backPressed();

    // From the director.
    /// The clock by which presses are timed advances with the game's ticks.
    void tick() { ++ticks; }
    long getTicks() const { return ticks; }
    /// What is on screen changes.
    void screenChanged();
    /// How long presses are held back after a change. Hosts keep the default; a driver that
    /// presses for a player who has looked as long as needed may make it 0.
    void setSettlingTicks(int count) { settlingTicks = count; }
    int getSettlingTicks() const { return settlingTicks; }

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
    long ticks = 0;
    long screenChanges = 0;
    int settlingTicks = SETTLING_TICKS;
    long lastChangeTick = -SETTLING_TICKS;
    // Of the press that is beginning: which click it is, and when the first click of it came.
    int pressClicks = 1;
    long firstClickTick = 0;
};

} // namespace kelvora
