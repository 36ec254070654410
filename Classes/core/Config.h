#pragma once

#include "Classes/core/NumberArray.h"
#include "engine/base/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

/// The compiled-in constants: the board's geometry and Action's level tables.
class Config {
public:
    /// Also seeds the process-wide random generator from the clock.
    explicit Config(Size window);

    /// From the smaller bound up to, not including, the larger one; equal bounds give that bound.
    static int getRandomNumber(int bound, int otherBound);
    /// Empty pieces are kept, except after a separator at the very end.
    static std::vector<std::string> componentByChar(std::string_view text, char separator);
    /// "01:23", or "00:01:23" when hours are asked for or needed.
    static std::string convertTimeToString(int milliseconds, bool withHours);

    /// A level table's entry for a level, counted from 1. The last entry serves all later levels.
    static int entryForLevel(const NumberArray& table, int level);

    int getbackWidth() const { return backWidth; }
    void setbackWidth(int value) { backWidth = value; }
    int getbackHeight() const { return backHeight; }
    void setbackHeight(int value) { backHeight = value; }
    int getHalfHangTime() const { return halfHangTime; }
    void setHalfHangTime(int value) { halfHangTime = value; }
    int getJumpHeight() const { return jumpHeight; }
    void setJumpHeight(int value) { jumpHeight = value; }
    int getSHOWRATEAFTERLAUNCHCOUNT() const { return showRateAfterLaunchCount; }
    void setSHOWRATEAFTERLAUNCHCOUNT(int value) { showRateAfterLaunchCount = value; }

    int getJewelsWidth() const { return jewelsWidth; }
    void setJewelsWidth(int value) { jewelsWidth = value; }
    int getJewelsHeight() const { return jewelsHeight; }
    void setJewelsHeight(int value) { jewelsHeight = value; }
    int getJewelsPadding() const { return jewelsPadding; }
    void setJewelsPadding(int value) { jewelsPadding = value; }
    /// The centre of the cell at row 0, column 0.
    Point getJewelsStartPoint() const { return jewelsStartPoint; }
    void setJewelsStartPoint(Point value) { jewelsStartPoint = value; }
    /// The visible board on the screen; unlike the start point, it moves up on tall screens.
    Rect getGroundRect() const { return groundRect; }
    void setGroundRect(Rect value) { groundRect = value; }

    /// The score that fills the time bar.
    const NumberArray& getLevelUpScoreAction() const { return levelUpScoreAction; }
    void setLevelUpScoreAction(NumberArray table) { levelUpScoreAction = std::move(table); }
    /// What the time bar loses with each drain step.
    const NumberArray& getLevelReduseAction() const { return levelReduseAction; }
    void setLevelReduseAction(NumberArray table) { levelReduseAction = std::move(table); }
    /// The score for passing a level.
    const NumberArray& getPassLevelReceviedScore() const { return passLevelReceviedScore; }
    void setPassLevelReceviedScore(NumberArray table) { passLevelReceviedScore = std::move(table); }

private:
    int backWidth;
    int backHeight;
    int halfHangTime = 400;
    int jumpHeight = 114;
    int showRateAfterLaunchCount = 5;
    int jewelsWidth = 64;
    int jewelsHeight = 64;
    int jewelsPadding = 16;
    Point jewelsStartPoint{40, 175};
    Rect groundRect{0, 135, 640, 640};
    NumberArray levelUpScoreAction;
    NumberArray levelReduseAction;
    NumberArray passLevelReceviedScore;
};

} // namespace kelvora
