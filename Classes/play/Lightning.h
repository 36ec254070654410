#pragma once

#include "Classes/pieces/ElectricEffect.h"
#include "Classes/play/Cell.h"

namespace kelvora {

class PlayScreen;

/// The bolts over the board: straight ones through an exploding special jewel, and a walk's arcs.
class Lightning {
public:
    explicit Lightning(const PlayScreen& screen) : screen(screen) {}

    /// Bolts along the cell's row and column.
    void initElectricEffect(Cell cell);
    /// One arc of a colour walk.
    void initElectricEffectSpe(Point from, Point to);
    /// Takes the arcs away.
    void initElectric();

    /// Bolts step themselves; this further step makes them jitter twice as fast.
    void agitate(float dt);
    void clearSpentBolts(float dt);

    /// Whether the straight bolts are agitated. Arcs always are.
    bool isRowColLightning = false;

private:
    Ref<ElectricEffect> makeEffect(ElectricEffectType type, int density) const;
    void addStraightBolt(Point start, Point step, Point farEnd);

    const PlayScreen& screen;
    Ref<ElectricEffect> rowColLightning;
    bool isRowColLightningShown = false;
    float rowColLightningTime = 0;
    std::vector<Ref<ElectricEffect>> walkLightnings;
};

} // namespace kelvora
