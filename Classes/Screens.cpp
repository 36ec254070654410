#include "Classes/core/Screens.h"

#include "Classes/core/GameDelegates.h"

namespace kelvora::screens {

Node* makeSplash() {
    return make<Node>();
}

Node* makeMainMenu() {
    return nullptr;
}

Node* makeHelp(bool /*tutorial*/) {
    return nullptr;
}

Node* makeGame(bool /*replay*/) {
    return nullptr;
}

Node* makePauseDialog(KLVPauseSceneDelegate* /*delegate*/) {
    return nullptr;
}

Node* makeAskForHelpDialog(KLVAskForHelpDelegate* /*delegate*/) {
    return nullptr;
}

int askForHelpResult(Object* /*dialog*/) {
    return DLG_RESULT_NO;
}

Node* makeGameOverLayer() {
    return nullptr;
}

} // namespace kelvora::screens
