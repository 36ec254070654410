#pragma once

#include "Classes/core/TimeContrl.h"
#include "Classes/pieces/SteppedSprite.h"

namespace kelvora {

enum TIPS_TYPE : int { TIPS_COOL, TIPS_GOOD_JOB, TIPS_EXCELLENT };

/// A word of praise that waits, grows, lingers and removes itself. Hide it to be rid of it early.
class TipsSprite : public SteppedSprite {
public:
    /// Null when its picture is missing.
    static TipsSprite* create(TIPS_TYPE type);

    void update(float dt) override;

private:
    enum class Phase { waiting, growing, shrinking };

    bool initWithTipsType(TIPS_TYPE type);
    void grow();
    void shrink(float dt);

    Phase phase = Phase::waiting;
    TimeContrl waitTimer{0.5f};
    TimeContrl shrinkTimer{0.8f};
};

} // namespace kelvora
