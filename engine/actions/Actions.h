#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <vector>

namespace kelvora {
class SpriteFrame;
}

/// Each function makes an action that lives to the end of the frame, or as long as it runs or is
/// held. An action of 0.5 s is done in the thirtieth tick after it was run.
namespace kelvora::actions {

/// Ends exactly on its goal. Of two moves on one node the later wins.
Action* moveTo(float seconds, Point goal);
Action* moveBy(float seconds, Point distance);
/// Jumps there at once.
Action* place(Point position);

Action* scaleTo(float seconds, float scale);
Action* scaleBy(float seconds, float factor);
Action* rotateBy(float seconds, float degrees);

/// From transparent to opaque, and from opaque to transparent, whatever the opacity was.
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);

Action* delay(float seconds);
Action* show();
Action* hide();
/// The callback may stop actions, or remove the node and drop its last reference.
Action* call(std::function<void()> callback);
Action* removeFromParent();

enum class Afterwards { keepLastFrame, restoreFrame };

/// Shows the frames in turn on a sprite, skipping null ones. With `restoreFrame` the sprite gets
/// its earlier frame back when the action ends or is stopped.
Action* animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame,
                Afterwards afterwards = Afterwards::keepLastFrame);

/// One after the other.
Action* sequence(const std::vector<Action*>& steps);
/// Side by side, for as long as the longest lasts.
Action* together(const std::vector<Action*>& parts);
Action* repeat(Action* action, int times);
Action* repeatForever(Action* action);

// Easing changes a plain move, scale, rotation or fade, and answers that same action.

/// Starts slowly: progress is raised to the power `rate`.
Action* easeIn(Action* action, float rate);
/// Overshoots a little and comes back.
Action* easeBackOut(Action* action);

} // namespace kelvora::actions
