#pragma once

#include "engine/base/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvora {

/// What the command line asks for.
struct Options {
    std::optional<Size> size;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> promoServer;
    bool verbose = false;
    bool help = false;
    bool version = false;

    /// Throws std::invalid_argument, with a line for the user, at a bad option.
    static Options parse(const std::vector<std::string>& arguments);
    static const char* usage();
};

} // namespace kelvora
