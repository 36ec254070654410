#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace kelvora {

/// A number of digit pictures. The sprite shows the first digit and stands on its left end; the
/// other digits are its children. The owner calls update() to have a new number drawn.
class NumberImageSprite : public Sprite {
public:
    /// The pattern names the digits' frames. Null when the first digit's is missing.
    static NumberImageSprite* create(std::string pattern, int number, bool twoDigits);

    int getUpdateNumber() const { return wanted; }
    void setUpdateNumber(int number) { wanted = number; }
    /// The number as it was last drawn.
    int getNumber() const { return shown; }
    /// Draws a number at once; a negative one as 0.
    void changeNumber(int number);

    void update(float dt) override;

private:
    bool initWithNumber(std::string digitPattern, int number, bool leadingZero);
    Sprite* digitAt(int index);

    std::string pattern;
    bool twoDigits = false;
    int wanted = 0;
    int shown = 0;
};

} // namespace kelvora
