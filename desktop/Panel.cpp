#include "desktop/Panel.h"

namespace kelvora {
namespace {

constexpr std::string_view SMALL_FRAME = "panel_small.png";
// The panel and its menu share it: the latest to come on stage is asked first, so buttons come
// before their panel, and a panel before those beneath it.
constexpr int TOUCH_PRIORITY = Menu::TOUCH_PRIORITY - 1;
constexpr int DIM_OPACITY = 170;
constexpr float BUTTON_SCALE = 0.9f;

// Within the small frame.
constexpr float MIDDLE = 280;
constexpr float TEXT_WIDTH = 430;
constexpr float BUTTON_ROW = 96;
constexpr float BUTTON_SPREAD = 112;
/// The message stands around its middle, as far below as the title stands above it: it ends a few
/// points above the buttons.
constexpr float BODY_MIDDLE = 208;
constexpr float UNTITLED_BODY_MIDDLE = 235;
constexpr float ABOVE_BUTTONS = 138;
constexpr float BODY_SIZE = 28;
constexpr float SMALLEST_BODY_SIZE = 16;

} // namespace

Panel* Panel::notice(std::string_view title, std::string_view text) {
    auto* panel = make<Panel>(SMALL_FRAME);
    panel->addMessage(title, text);
    panel->addClosingButton("OK", {MIDDLE, BUTTON_ROW});
    return panel;
}

Panel* Panel::question(std::string_view title, std::string_view text, std::string_view yesLabel,
                       Answer onYes, Answer onNo) {
    auto* panel = make<Panel>(SMALL_FRAME);
    panel->addMessage(title, text);
    panel->addClosingButton(yesLabel, {MIDDLE + BUTTON_SPREAD, BUTTON_ROW}, std::move(onYes));
    panel->addClosingButton("Cancel", {MIDDLE - BUTTON_SPREAD, BUTTON_ROW}, std::move(onNo));
    return panel;
}

Panel::Panel(std::string_view frameName) : menu(make<Menu>()) {
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    auto* dim = make<FillLayer>();
    dim->setColour({0, 0, 0});
    dim->setOpacity(DIM_OPACITY);
    addChild(dim);

    SpriteFrameCache::shared().addSheet(DESKTOP_SHEET);
    frame = Sprite::fromFrame(frameName);
    frame->setPosition(getContentSize().centre());
    addChild(frame);

    menu->setTouchPriority(TOUCH_PRIORITY);
    frame->addChild(menu);
}

void Panel::dismiss() {
    lastClosingButton->activate();
}

void Panel::addMessage(std::string_view title, std::string_view text) {
    addLabel(frame, title, 40, {MIDDLE, 298}, GOLD, TEXT_WIDTH);
    const float middle = title.empty() ? UNTITLED_BODY_MIDDLE : BODY_MIDDLE;
    Label* body = addLabel(frame, "", BODY_SIZE, {MIDDLE, middle}, CREAM, 0);
    body->setWrapWidth(TEXT_WIDTH);
    body->setText(text);
    // A long message takes a smaller size rather than run into the title or the buttons.
    const float room = 2 * (middle - ABOVE_BUTTONS);
    while (body->getContentSize().height > room && body->getFontSize() > SMALLEST_BODY_SIZE)
        body->setFontSize(body->getFontSize() - 1);
}

Label* Panel::addLabel(Node* parent, std::string_view text, float size, Point position,
                       Colour colour, float maxWidth) {
    auto* label = make<Label>(text, FONT, size);
    if (const float width = label->getContentSize().width; width > maxWidth)
        label->setFontSize(std::floor(size * maxWidth / width));
    label->setPosition(position);
    label->setColour(colour);
    label->setShadow(true);
    parent->addChild(label);
    return label;
}

MenuItem* Panel::addButton(std::string_view label, Point position, Answer onPress) {
    MenuItem* button = MenuItem::fromFrames("panel_button.png", "panel_button_on.png",
                                            [onPress = std::move(onPress)](Object*) { onPress(); });
    button->setPosition(position);
    button->setScale(BUTTON_SCALE);
    const Size size = button->getContentSize();
    addLabel(button, label, 32, size.centre() + Point{0, 2}, CREAM, size.width - 50);
    menu->addChild(button);
    return button;
}

void Panel::addClosingButton(std::string_view label, Point position, Answer afterwards) {
    lastClosingButton = addButton(label, position, [this, afterwards = std::move(afterwards)] {
        removeFromParent();
        if (afterwards)
            afterwards();
    });
}

} // namespace kelvora
