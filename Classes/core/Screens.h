#pragma once

// How screens open one another without including each other. Whatever is made here lives to the
// end of the frame, and is null when its scene file cannot be read.

#include "engine/scene/Node.h"

namespace kelvora {

class KLVAskForHelpDelegate;
class KLVPauseSceneDelegate;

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
Node* makeGameOverLayer();

} // namespace screens
} // namespace kelvora
