#pragma once

#include "tools/Value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvora::packager {

inline const std::string HALF_PREFIX = "half_";

/// What to render, with every repetition written out.
struct Recipe {
    struct Frame {
        std::string name;
        std::string source;
        /// The frame's own texture, or empty when it goes into the sheet's.
        std::string file;
        bool trim = true;
        Scope parameters;
        /// Where it is asked for, for messages.
        std::string place;
    };

    /// Empty for single pictures, which are untrimmed frames with files of their own and no list.
    std::string listName;
    std::string texture;
    double scale = 1;
    /// Whether each texture is written at half its size too, under HALF_PREFIX and its name.
    bool halves = false;
    std::vector<Frame> frames;

    /// The names of the files that it makes.
    std::vector<std::string> files() const;
};

/// The frames' parameters refer to `palette`.
Recipe readRecipe(const std::filesystem::path& file, const Scope& palette);

} // namespace kelvora::packager
