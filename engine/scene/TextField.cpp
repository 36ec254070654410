/*
 * Edits one line of UTF-8 text and shows it through a child label. Changes to the text, the
 * placeholder's colour or the width end in showText(), which fits the label and takes its size as
 * the field's own. Attaching and detaching ask the delegate first, whereas leaving the stage and
 * destruction release the keyboard without asking.
 */
#include "engine/scene/TextField.h"

#include "engine/app/View.h"
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace kelvora {
namespace {

bool beginsCharacter(char byte) {
    // Bytes of the form 10xxxxxx continue a character. The two bytes C3 A9 thus count as one.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

TextField::TextField(std::string_view placeholder, std::string_view font, float size)
    : label(make<Label>("", font, size)), font(font), placeholder(placeholder) {
    setAnchorPoint({0.5f, 0.5f});
    addChild(label);
    showText();
}

TextField::~TextField() {
    // The keyboard must not be left pointing at a destroyed field.
    releaseKeyboard();
}

void TextField::setText(std::string_view newText) {
    text = newText;
    showText();
}

int TextField::getCharacterCount() const {
    return static_cast<int>(std::ranges::count_if(text, beginsCharacter));
}

void TextField::setPlaceholderColour(Colour tint) {
    placeholderColour = tint;
    showText();
}

void TextField::setMaxWidth(float width) {
    maxWidth = width;
    showText();
}

void TextField::showText() {
    // A width of 0 or less sets no limit.
    if (text.empty() || maxWidth <= 0)
        label->setText(text.empty() ? placeholder : text);
    else
        label->setText(endToWidth(
            text, maxWidth,
            measureText(font, label->getFontSize(), View::shared().getPixelsPerPoint())));
    label->setColour(text.empty() ? placeholderColour : getColour());
    // Only where the measure and the drawing differ by a pixel does the typed text shrink.
    const Size natural = label->getContentSize();
    // A placeholder 200 wide in a width of 150 is scaled to 0.75.
    label->setScale(maxWidth > 0 && natural.width > maxWidth ? maxWidth / natural.width : 1);
    setContentSize(natural * label->getScale());
    label->setPosition(getContentSize().centre());
}

bool TextField::hasKeyboard() const {
    return Keyboard::shared().getField() == this;
}

void TextField::attachKeyboard() {
    if (!delegate || delegate->mayAttach(*this))
        Keyboard::shared().setField(this);
}

void TextField::detachKeyboard() {
    if (hasKeyboard() && (!delegate || delegate->mayDetach(*this)))
        releaseKeyboard();
}

void TextField::releaseKeyboard() {
    if (hasKeyboard())
        Keyboard::shared().setField(nullptr);
}

void TextField::insertText(std::string_view typed) {
    const auto allowed = [this](std::string_view part) {
        return !delegate || delegate->mayInsert(*this, part);
    };
    // Of "ab", a line feed and "cd", the delegate is asked for "ab" and then for the line feed;
    // "cd" is dropped. Without a line feed the line is all that was typed.
    const std::string_view line = typed.substr(0, typed.find('\n'));
    if (!line.empty() && allowed(line))
        setText(text + std::string(line));
    if (line.size() < typed.size() && allowed("\n"))
        detachKeyboard();
}

void TextField::deleteBackward() {
    if (text.empty() || (delegate && !delegate->mayDeleteBackward(*this)))
        return;
    // Walks back over continuation bytes to the character's first byte, so a character goes as a
    // whole. The check against 0 ends the walk even if no byte begins one.
    std::size_t last = text.size() - 1;
    while (last > 0 && !beginsCharacter(text[last]))
        --last;
    setText(text.substr(0, last));
}

void TextField::onExit() {
    releaseKeyboard();
    Node::onExit();
}

} // namespace kelvora
