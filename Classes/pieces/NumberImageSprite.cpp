/*
 * Draws a number with one sprite per digit, adding digit sprites as it gets longer and removing
 * them as it gets shorter. A number set for later is drawn by update(), and only if it differs
 * from the last.
 */
#include "Classes/pieces/NumberImageSprite.h"

#include "Classes/core/Services.h"

namespace kelvora {
namespace {

/// Digit i, from the second on, is the child with the tag DIGIT_TAG + i.
constexpr int DIGIT_TAG = 1000;
constexpr Point LEFT_END{0, 0.5f};

} // namespace

NumberImageSprite* NumberImageSprite::create(std::string pattern, int number, bool twoDigits) {
    auto* sprite = make<NumberImageSprite>();
    return sprite->initWithNumber(std::move(pattern), number, twoDigits) ? sprite : nullptr;
}

bool NumberImageSprite::initWithNumber(std::string digitPattern, int number, bool leadingZero) {
    pattern = std::move(digitPattern);
    twoDigits = leadingZero;
    setAnchorPoint(LEFT_END);
    changeNumber(number);
    return hasPicture();
}

void NumberImageSprite::update(float /*dt*/) {
    if (wanted != shown)
        changeNumber(wanted);
}

void NumberImageSprite::changeNumber(int number) {
    wanted = shown = number;
    int index = 0;
    // With twoDigits, 7 becomes "07". A negative number is drawn as 0 but kept unchanged in
    // `shown`.
    for (const char digit : fmt::format("{:0{}}", std::max(number, 0), twoDigits ? 2 : 1))
        digitAt(index++)->showFrame(fillPattern(pattern, digit - '0'));
    // From 105 to 12, index is 2 here: child 1002 goes, and the missing 1003 ends the loop.
    while (Node* spare = getChildByTag(DIGIT_TAG + index++))
        spare->removeFromParent();
}

/// Makes the digit's sprite if the number has never been this long.
Sprite* NumberImageSprite::digitAt(int index) {
    if (index == 0)
        return this;
    if (auto* digit = dynamic_cast<Sprite*>(getChildByTag(DIGIT_TAG + index)))
        return digit;
    auto* digit = make<Sprite>();
    digit->setTag(DIGIT_TAG + index);
    digit->setAnchorPoint(LEFT_END);
    // The first digit is drawn before the others, so its width is there to space them.
    digit->setPosition({index * getContentSize().width, getContentSize().height / 2});
    addChild(digit);
    return digit;
}

} // namespace kelvora
