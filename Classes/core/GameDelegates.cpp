#include "Classes/core/GameDelegates.h"

#include "Classes/core/GameApplication.h"

namespace kelvora {

// On a restart the new scene registers before the old one goes, and must stay registered.
KLVGameDelegate::~KLVGameDelegate() {
    GameApplication* application = GameApplication::shared();
    if (application && application->getGameDelegate() == this)
        application->setGameDelegate(nullptr);
}

} // namespace kelvora
