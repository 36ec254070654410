/*
 * Passes a message to the host's handler or, while none is set, logs it as an error, with the
 * title and a colon in front unless the title is empty.
 */
#include "engine/app/MessageBox.h"

#include "engine/base/Log.h"

namespace kelvora {
namespace {

auto& messageHandler = *new MessageBoxHandler;

} // namespace

void setMessageBoxHandler(MessageBoxHandler handler) {
    messageHandler = std::move(handler);
}

void showMessageBox(const std::string& text, const std::string& title) {
    if (messageHandler)
        messageHandler(text, title);
    else
        logError("{}{}{}", title, title.empty() ? "" : ": ", text);
}

} // namespace kelvora
