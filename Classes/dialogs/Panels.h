#pragma once

// What the pause dialog and the game-over layer share.

#include "engine/scene/Node.h"

namespace kelvora {

inline constexpr float PANEL_SLIDE_SECONDS = 0.3f;

/// Puts a panel one window above its place, and answers the action that drops it in with a bounce.
Action* prepareDropIn(Node& panel);

/// Ends the play scene's time as the game delegate, and puts the main menu in its place.
void leaveForMainMenu();

} // namespace kelvora
