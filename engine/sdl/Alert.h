#pragma once

#include <string>

namespace kelvora {

/// Shows the text in the platform's own message box and returns once the player has closed it.
/// Answers false at once where no display can be opened or the platform has no message box. Needs
/// no window and starts nothing that stays, so it can tell why there will be none.
bool showAlertAndWait(const std::string& title, const std::string& text);

} // namespace kelvora
