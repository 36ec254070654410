#pragma once

// How screens open one another without including each other. Whatever is made here lives to the
// end of the frame, and is null when its scene file cannot be read.

#include "Classes/core/GameStates.h"
#include "Classes/core/ScoreEntry.h"
#include "engine/scene/Node.h"

namespace kelvora {

class KLVAskForHelpDelegate;
class KLVPauseSceneDelegate;
class PictureReserve;

namespace screens {

/// The first scene of a run.
Node* makeSplash();
Node* makeMainMenu();
/// As a tutorial the help has no Menu button, and starts a game after its last page.
Node* makeHelp(bool tutorial);

/// A scene that holds a new play layer of the game state's mode.
Node* makeGame(bool replay = false);

Node* makePauseDialog(KLVPauseSceneDelegate* delegate);
Node* makeAskForHelpDialog(KLVAskForHelpDelegate* delegate);
/// The answer (DLG_RESULT_YES or DLG_RESULT_NO) of the sender of KLVAskForHelpDismissed.
int askForHelpResult(Object* dialog);
/// The entry is the game's, if the score was entered before the layer came.
Node* makeGameOverLayer(ScoreEntry entry = {});
/// Has the pictures of the game-over layer and of the record's medal decoded ahead.
void prefetchGameOverPictures();

// What a screen draws first, decoded ahead of it and kept by the reserve: for the screens that can
// open it, so that its first frame finds its pictures uploaded.
void reserveMainMenuPictures(PictureReserve& reserve);
/// Those of its first page.
void reserveHelpPictures(PictureReserve& reserve);
/// Those of a new game of that mode.
void reserveNewGamePictures(PictureReserve& reserve, GAME_MODE mode);

} // namespace screens
} // namespace kelvora
