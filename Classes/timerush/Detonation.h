#pragma once

namespace kelvora {

class PlayScene;

/// One frame of Time Rush's finale. Whenever the board is at rest, one left-over jewel goes off
/// for points, special jewels before fire jewels; when none is left, the result is told.
void detonateLeftovers(PlayScene& game);

} // namespace kelvora
