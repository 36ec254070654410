#pragma once

#include "engine/scene/Label.h"

namespace kelvora {

class TextField;

/// Is asked before a text field changes, and answers whether it may.
class TextFieldDelegate {
public:
    virtual bool mayAttach(TextField&) { return true; }
    virtual bool mayDetach(TextField&) { return true; }
    /// A line feed is always asked for on its own.
    virtual bool mayInsert(TextField&, std::string_view /*text*/) { return true; }
    virtual bool mayDeleteBackward(TextField&) { return true; }

protected:
    ~TextFieldDelegate() = default;
};

/// One line of UTF-8 text that the keyboard edits, anchored at its centre. While it is empty it
/// shows its placeholder.
class TextField : public Node {
public:
    TextField(std::string_view placeholder, std::string_view font, float size);
    ~TextField() override;

    void setDelegate(TextFieldDelegate* newDelegate) { delegate = newDelegate; }

    const std::string& getText() const { return text; }
    void setText(std::string_view newText);
    /// In characters, not bytes.
    int getCharacterCount() const;
    const std::string& getPlaceholder() const { return placeholder; }
    void setPlaceholderColour(Colour tint);
    /// A longer text shows its end, where the next character goes, at the field's own size; a
    /// longer placeholder is drawn smaller.
    void setMaxWidth(float width);

    /// Opens the keyboard for this field. Leaving the stage closes it.
    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;

    /// A line feed closes the keyboard, and what follows it is dropped.
    void insertText(std::string_view typed);
    void deleteBackward();

    void onExit() override;

private:
    void showText();
    void releaseKeyboard();

    Label* label;
    std::string font;
    std::string text;
    std::string placeholder;
    Colour placeholderColour{127, 127, 127};
    float maxWidth = 0;
    TextFieldDelegate* delegate = nullptr;
};

} // namespace kelvora
