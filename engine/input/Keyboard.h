#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/ListenerList.h"

#include <functional>
#include <string_view>

namespace kelvora {

/// The on-screen keyboard's rectangle before and after it moves, in design points.
struct KeyboardChange {
    Rect before;
    Rect after;
};

/// Hears of the on-screen keyboard from its construction to its destruction.
class KeyboardListener {
public:
    KeyboardListener();
    KeyboardListener(const KeyboardListener&) = delete;
    KeyboardListener& operator=(const KeyboardListener&) = delete;
    virtual ~KeyboardListener();

    virtual void onKeyboardAppearing(const KeyboardChange&) {}
    virtual void onKeyboardGone(const KeyboardChange&) {}
};

class TextField;

/// Joins the host's keyboard to the text field that is being edited.
class Keyboard {
public:
    static Keyboard& shared();

    // From the host.
    /// Called with true when a field wants the keyboard, and with false when none does any more.
    void setRequestHandler(std::function<void(bool open)> handler);
    /// UTF-8; a line feed ends the editing.
    void type(std::string_view text);
    void deleteBackward();
    void announceAppearing(const KeyboardChange& change);
    void announceGone(const KeyboardChange& change);

    /// The field that gets what is typed, or null.
    TextField* getField() const { return field; }

private:
    friend class KeyboardListener;
    friend class TextField;

    void setField(TextField* newField);

    ListenerList<KeyboardListener> listeners;
    std::function<void(bool)> requestHandler;
    TextField* field = nullptr;
};

} // namespace kelvora
