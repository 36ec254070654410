#pragma once

// Boards as letters, the top row first:
//
//   Y B R G O P W   yellow, blue, red, green, orange, purple, white; in lower case a fire jewel
//   *  @            a special and a rearrangement jewel
//   .               the background

#include "Classes/play/JewelsBoard.h"

#include <string>
#include <vector>

namespace kelvora {

using Drawing = std::vector<std::string>;

/// A whole board with the drawing's lower left corner at `origin`. The background has no red or
/// white jewel, no line and no move.
std::vector<JewelsSaveString> layOut(const Drawing& drawing, Cell origin = {});

/// The jewel's letter, or a blank if it is gone or going.
char letterOf(const JewelsSprite& jewel);
/// The visible rows, a line each.
std::string pictureOf(const JewelsBoard& board);

} // namespace kelvora
