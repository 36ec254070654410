/*
 * Shows won points as a plus sign with digits behind it, and takes one step of its life per
 * update: build the digits, rise and shrink, hide, then leave the stage once the removal timer has
 * run. The digits are built at the first update, so setScore() has to come before it. A note of 0
 * points removes itself there.
 */
#include "Classes/pieces/ScoreSprite.h"

#include "Classes/core/Services.h"
#include "Classes/pieces/KeepInView.h"
#include "Classes/pieces/NumberImageSprite.h"

namespace kelvora {
namespace {

constexpr std::string_view DIGITS_KEY = "play_number_add_score";
/// The plus sign follows the ten digits in their pattern.
constexpr int PLUS_SIGN = 10;
constexpr float GAP_AFTER_SIGN = 5;

constexpr int RISE_STEPS = 20;
constexpr Point RISE_STEP{0, 1};
constexpr float SHRINK_STEP = 0.01f;

} // namespace

ScoreSprite* ScoreSprite::create() {
    auto* note = make<ScoreSprite>();
    return note->initScore() ? note : nullptr;
}

bool ScoreSprite::initScore() {
    return showFrame(numberedFrameName(DIGITS_KEY, PLUS_SIGN));
}

void ScoreSprite::update(float dt) {
    if (!hasDigits && points == 0)
        removeFromParent();
    else if (!hasDigits)
        addDigits();
    else if (isVisible())
        rise();
    else if (removalTimer.run(dt))
        removeFromParent();
}

void ScoreSprite::addDigits() {
    // Set before the digits are made, so a failed creation is not tried again and the plus sign
    // rises alone.
    hasDigits = true;
    Node* digits = NumberImageSprite::create(resourceName(DIGITS_KEY), points, false);
    if (!digits)
        return;
    digits->setPosition({getContentSize().width + GAP_AFTER_SIGN, getContentSize().height / 2});
    addChild(digits);
    // The content width counts as that of one digit, so 250 takes it three times.
    const float digitsWidth = digits->getContentSize().width * std::to_string(points).size();
    keepInView(*this, digits->getPosition().x + digitsWidth);
}

void ScoreSprite::rise() {
    // After 20 steps the scale is 0.8. Hiding the note is what moves update() on to the removal
    // timer.
    if (risenSteps == RISE_STEPS) {
        setVisible(false);
        return;
    }
    ++risenSteps;
    setScale(1 - risenSteps * SHRINK_STEP);
    shiftBy(RISE_STEP);
}

} // namespace kelvora
