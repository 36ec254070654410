/*
 * Sets up the sliding entry of a panel and the change to the main menu.
 */
#include "Classes/dialogs/Panels.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"

namespace kelvora {

Action* prepareDropIn(Node& panel) {
    constexpr Point OVERSHOOT{0, -50};
    panel.setPosition({0, winSize().height});
    return actions::sequence({actions::moveTo(PANEL_SLIDE_SECONDS, OVERSHOOT),
                              actions::moveTo(PANEL_SLIDE_SECONDS, {})});
}

void leaveForMainMenu() {
    // Without a menu, the game delegate and the running scene stay as they are.
    if (Node* menu = screens::makeMainMenu()) {
        application().setGameDelegate(nullptr);
        Director::shared().replaceScene(menu);
    }
}

} // namespace kelvora
