#pragma once

#include <functional>
#include <string>

namespace kelvora {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

/// How the host shows a message. Without a handler the message goes to the log.
void setMessageBoxHandler(MessageBoxHandler handler);

/// Shows a message to the player and returns at once.
void showMessageBox(const std::string& text, const std::string& title = {});

} // namespace kelvora
