#pragma once

#include <filesystem>
#include <string>

namespace kelvora {

struct ShellResult {
    bool succeeded = false;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs a command line in a directory and waits for it.
ShellResult runShell(const std::filesystem::path& directory, const std::string& command);

} // namespace kelvora
