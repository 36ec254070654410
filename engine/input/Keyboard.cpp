#include "engine/input/Keyboard.h"

#include "engine/scene/TextField.h"

namespace kelvora {

KeyboardListener::KeyboardListener() {
    Keyboard::shared().listeners.add(this);
}

KeyboardListener::~KeyboardListener() {
    Keyboard::shared().listeners.remove(this);
}

Keyboard& Keyboard::shared() {
    static auto& keyboard = *new Keyboard;
    return keyboard;
}

void Keyboard::setRequestHandler(std::function<void(bool)> handler) {
    requestHandler = std::move(handler);
}

void Keyboard::type(std::string_view text) {
    if (const Ref<TextField> alive = field)
        alive->insertText(text);
}

void Keyboard::deleteBackward() {
    if (const Ref<TextField> alive = field)
        alive->deleteBackward();
}

void Keyboard::announceAppearing(const KeyboardChange& change) {
    listeners.forEach([&](KeyboardListener& listener) { listener.onKeyboardAppearing(change); });
}

void Keyboard::announceGone(const KeyboardChange& change) {
    listeners.forEach([&](KeyboardListener& listener) { listener.onKeyboardGone(change); });
}

void Keyboard::setField(TextField* newField) {
    field = newField;
    if (requestHandler)
        requestHandler(field != nullptr);
}

} // namespace kelvora
