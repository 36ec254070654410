#pragma once

#include "Classes/core/TimeContrl.h"
#include "Classes/pieces/SteppedSprite.h"

namespace kelvora {

/// The note of the points just won. It rises from where it was put, hides and removes itself.
class ScoreSprite : public SteppedSprite {
public:
    /// Null when the plus sign's picture is missing.
    static ScoreSprite* create();

    int getScore() const { return points; }
    void setScore(int score) { points = score; }

    void update(float dt) override;

private:
    bool initScore();
    void addDigits();
    void rise();

    int points = 0;
    bool hasDigits = false;
    int risenSteps = 0;
    TimeContrl removalTimer{0.3f};
};

} // namespace kelvora
