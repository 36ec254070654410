#pragma once

// Short ways to what every screen and piece uses.

#include "Classes/core/Config.h"
#include "Classes/core/GameApplication.h"
#include "Classes/core/GameStates.h"
#include "Classes/core/Sound.h"
#include "engine/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The application object and its members, from the launch on.
GameApplication& application();
Config& config();
GameStates& states();
Sound& sound();

Size winSize();
/// Half of ANDROID_POS_OFFSET_Y, the remainder dropped.
float halfTallOffset();
/// Puts the top edge of a node that is anchored at its centre this far below the window's height.
void hangFromTop(Node& node, float lowerBy);
/// A new scene with the layer as its one child.
Scene* sceneWith(Node* layer);

/// Plays an effect if sounds are on: `playIfSoundsOn(&Sound::playSoundTimeUp)`.
void playIfSoundsOn(void (Sound::*play)());
/// The button click, if sounds are on.
void playClick();

/// Shows the ad banner at its item position.
void showAdBanner();

/// The centre of a board cell; row 0 is at the bottom.
Point cellCentre(float row, float col);

/// The name that a resource key maps to; empty, with a log line, when the key is missing.
const std::string& resourceName(std::string_view key);
Point itemPosition(std::string_view key);

/// A frame-name pattern with its conversion filled in: "%d" takes the number as it is, "%s" as a
/// two-digit text. The pattern is never used as a format.
std::string fillPattern(std::string_view pattern, int number);
/// The name of one numbered frame of the pattern that a key maps to.
std::string numberedFrameName(std::string_view key, int number);
/// The frames `first` to `last` of the pattern that a key maps to, without any that are missing.
std::vector<SpriteFrame*> numberedFrames(std::string_view key, int first, int last);

/// Loads a sheet into the frame cache by the keys of its list and its texture.
void loadSheet(std::string_view listKey, std::string_view textureKey);
/// The frame that a key maps to; null, with a log line, when there is none.
SpriteFrame* frameFor(std::string_view key);
/// A sprite of the frame that a key maps to; never null.
Sprite* spriteFor(std::string_view key);
/// A button of the frames that two keys map to; never null.
MenuItem* buttonFor(std::string_view normalKey, std::string_view selectedKey,
                    MenuItem::Handler handler);

} // namespace kelvora
