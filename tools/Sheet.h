#pragma once

#include "tools/Drawings.h"
#include "tools/Recipe.h"

#include <filesystem>

namespace kelvora::packager {

/// Renders a recipe's frames and writes its textures and its list into `folder`.
void makeSheet(const Recipe& recipe, Drawings& drawings, const std::filesystem::path& folder);

} // namespace kelvora::packager
