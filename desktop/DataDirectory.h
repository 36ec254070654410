#pragma once

#include "engine/base/Handle.h"

#include <cstdio>
#include <filesystem>

namespace kelvora {

/// Makes the directory of the saves and keeps other copies of the program out of it, since two
/// would overwrite each other's progress.
class DataDirectory {
public:
    /// Throws std::runtime_error, with a line for the user, when it is unusable or taken.
    explicit DataDirectory(const std::filesystem::path& path);

private:
    static void close(std::FILE* file) { std::fclose(file); }

    Handle<std::FILE, close> lock;
};

} // namespace kelvora
