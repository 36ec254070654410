#pragma once

#include "engine/actions/Action.h"

namespace kelvora {

class PlayScene;

/// From the end of play to the game-over layer, by way of the badge if there is a new record.
class GameEnding {
public:
    explicit GameEnding(PlayScene& game) : game(game) {}

    /// Puts the scene into GAME_STATE_GAME_OVER.
    void begin();
    /// One frame of that state.
    void update();
    bool isLayerShown() const { return layerShown; }

private:
    void announceResult();
    void showNewRecord();

    PlayScene& game;
    int previousBestScore = 0;
    bool announced = false;
    bool layerShown = false;
    Ref<Action> newRecordAction;
};

} // namespace kelvora
