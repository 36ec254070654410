#pragma once

#include "engine/Engine.h"
#include "engine/scene/FillLayer.h"

namespace kelvora {

/// A dialog of the desktop program, drawn in the game's look. It dims the window and keeps every
/// touch from what lies beneath it.
class Panel : public Layer {
public:
    using Answer = std::function<void()>;

    /// A message with an OK button.
    static Panel* notice(std::string_view title, std::string_view text);
    /// A question with two buttons. The Back key answers no.
    static Panel* question(std::string_view title, std::string_view text, std::string_view yesLabel,
                           Answer onYes, Answer onNo);

    explicit Panel(std::string_view frameName);

    /// Closes the panel as its last button does.
    void dismiss();

    bool onTouchBegan(const Touch&) override { return true; }

protected:
    static constexpr std::string_view FONT = "ANTQUAB.TTF";
    static constexpr Colour CREAM{255, 243, 214};
    static constexpr Colour GOLD{255, 210, 94};

    /// The label is made smaller where it would be wider than `maxWidth`.
    static Label* addLabel(Node* parent, std::string_view text, float size, Point position,
                           Colour colour, float maxWidth);
    /// Positions are from the lower left corner of the frame.
    MenuItem* addButton(std::string_view label, Point position, Answer onPress);
    void addClosingButton(std::string_view label, Point position, Answer afterwards = nullptr);

    Sprite* frame;

private:
    void addMessage(std::string_view title, std::string_view text);

    Menu* menu;
    MenuItem* lastClosingButton = nullptr;
};

/// The sheet of the panels and of the loading bar.
inline constexpr std::string_view DESKTOP_SHEET = "desktop.plist";

} // namespace kelvora
