#pragma once

#include "Classes/core/ScoreEntry.h"
#include "engine/actions/Action.h"

namespace kelvora {

class PlayScene;

/// From the moment that the game's end is decided to the game-over layer: the mode's finale, if it
/// has one, then the badge if there is a new record. The result is kept from that moment, whatever
/// ends the program: the saved game goes and the score is entered, under the name that the layer
/// offers, in one save, and the entry follows the points that the finale adds. The layer only
/// renames it. In the background the finale holds, as everything does, and plays on when the game
/// comes back.
class GameEnding {
public:
    explicit GameEnding(PlayScene& game) : game(game) {}

    /// The end is decided. Puts the scene into GAME_STATE_GAME_OVER.
    void begin();
    /// Whether what is left on the board still goes off, before the result is told.
    bool isFinalePlaying() const { return finalePlaying; }
    void endFinale() { finalePlaying = false; }
    /// After each step of the finale: the entry takes the points that it added.
    void followScore();
    /// One frame of GAME_STATE_GAME_OVER after the finale.
    void update();
    bool isLayerShown() const { return layerShown; }

private:
    void announceResult();
    void showNewRecord();

    PlayScene& game;
    int previousBestScore = 0;
    bool finalePlaying = false;
    bool announced = false;
    bool layerShown = false;
    Ref<Action> newRecordAction;
    /// Handed to the layer, which renames it if the player gives another name.
    ScoreEntry scoreEntry;
};

} // namespace kelvora
