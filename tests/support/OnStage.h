#pragma once

// Finds what a player sees and hears of the running scene. Whatever is not showing is not found.

#include "engine/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct AudioRecord;

inline constexpr Size PHONE{640, 960};
inline constexpr Size TALL_PHONE{1080, 2400};

/// Whether the sprite shows the frame or the picture file of that name.
bool showsPicture(const Sprite& sprite, std::string_view name);
/// The topmost sprite with that picture, or null.
Sprite* findPicture(std::string_view name);

/// The topmost button whose normal picture a resource key names, or null.
MenuItem* findButton(std::string_view resourceKey);
/// The button that a scene file gives a handler, or null.
MenuItem* findSceneButton(std::string_view sceneFile, std::string_view handler);
/// The picture of a scene file's sprite member.
std::string memberPicture(std::string_view sceneFile, std::string_view member);

/// How many sprites of a tree that show in the window would wait for their picture to be read in
/// the next frame:
/// none, where what the tree draws first was decoded and uploaded ahead.
int spritesAwaitingPictures(const Node& tree);

/// The texts of the TrueType labels, in drawing order.
std::vector<std::string> shownTexts();

/// The middle of a node's content, in the window.
Point centreInWindow(const Node& node);
/// Whether any of the node's content lies within the window; an edge alone does not count.
bool isInWindow(const Node& node);

/// How often the buttons' click has been heard.
int countClicks(const AudioRecord& audio);

} // namespace kelvora
