#pragma once

#include "engine/app/Schedule.h"
#include "engine/base/Object.h"
#include "engine/input/Touch.h"

#include <vector>

namespace kelvora {

class Layer;

/// Hands touches and the Back key from the host to the layers on stage.
///
/// A press counts only on what the player could see when aiming it. Each press carries the moment
/// at which it was aimed: a press of its own a little before it lands, the time it takes to see
/// and to react; a later click of a double or triple click no later than just before its series'
/// first click, however slowly the platform lets the clicks follow one another and however long
/// the series goes on. Each place where a press reaches a layer carries the moment from which it
/// has stood as it is: the layer's coming on stage, a menu item's showing, a scene being asked
/// for, or something that took presses there going. A press reaches nothing that came there after
/// it was aimed, nor what such a newcomer stands before; it goes, as it always does, to what stood
/// under the pointer since before. A press that began before goes on only to the layers that took
/// it then. The Back key is never held back.
class InputDispatcher {
public:
    /// A little longer than the gap in a quick double click.
    static constexpr int SETTLING_TICKS = 18;

    static InputDispatcher& shared();

    // From the host. Locations are in design points; a touch outside the window does not begin.
    /// `clicks` counts the presses of a double or triple click as the platform does: 2 for the
    /// second, 1 for a press of its own, as every touch of a touch screen is.
    void touchBegan(int id, Point location, int clicks = 1);
    void touchMoved(int id, Point location);
    void touchEnded(int id, Point location);
    /// Ends every touch without effect, as when the application goes to the background.
    void cancelTouches();
    /// Every layer that listens when the key goes down hears it, in the order of registration,
    /// even one that an earlier layer has removed meanwhile. Each press goes back one step.
    void backPressed();

    // From the director.
    /// The clock by which presses are timed advances with the game's ticks.
    void tick();
    long getTicks() const { return ticks; }
    /// What is on screen changes everywhere, as when another scene is asked for.
    void screenChanged();
    /// How long before it lands a press of its own is aimed. Hosts keep the default; a driver that
    /// presses for a player who has looked as long as needed may make it 0.
    void setSettlingTicks(int count) { settlingTicks = count; }
    int getSettlingTicks() const { return settlingTicks; }

    // From layers.
    void addTouchLayer(Layer* layer);
    void removeTouchLayer(Layer* layer);
    void addBackKeyLayer(Layer* layer);
    void removeBackKeyLayer(Layer* layer);
    /// Something that took presses in that box of the window has gone from it.
    void placeChanged(Rect box);

private:
    struct Claim {
        Layer* layer;
        Touch touch;
        bool operator==(const Claim& other) const {
            return layer == other.layer && touch.id == other.touch.id;
        }
    };
    struct Registration {
        Layer* layer;
        long since;
    };
    using TouchHandler = void (Layer::*)(const Touch&);

    /// Longer than any desktop lets the clicks of a double click lie apart: a click that follows
    /// the one before later still begins a series of its own, whatever the platform counts.
    static constexpr long LONGEST_CLICK_GAP_TICKS = 10 * TICKS_PER_SECOND;

    bool takesTouches(Layer* layer) const;
    /// Whether what the layer has under the point came there after the press was aimed.
    bool cameAfterAim(Layer& layer, Point location);
    void tellClaimants(const Touch& touch, TouchHandler handler);
    void finishTouch(const Touch& touch, TouchHandler handler);
    /// Has every layer note what came and went on it.
    void noteTouchAreas();
    /// Forgets the changes that no press to come can have been aimed before.
    void forgetOldChanges();

    std::vector<Registration> touchLayers; // in the order in which they are asked
    std::vector<Layer*> backKeyLayers;
    std::vector<Claim> claims;
    std::vector<TouchArea> changes; // where presses went from, and when
    long ticks = 0;
    long screenChanges = 0;
    int settlingTicks = SETTLING_TICKS;
    // When the press that is beginning was aimed, when the first click of its series came, and
    // when the last press came.
    long aimedAt = 0;
    long seriesBegan = 0;
    long lastPressTick = -LONGEST_CLICK_GAP_TICKS - 1;
};

} // namespace kelvora
