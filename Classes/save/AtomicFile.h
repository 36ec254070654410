#pragma once

#include <filesystem>
#include <string_view>

namespace kelvora {

/// Gives a file new content in one step: whenever the process or the machine stops, the file holds
/// either the old bytes or the new ones. Logs why when it fails.
bool replaceFile(const std::filesystem::path& path, std::string_view content);

} // namespace kelvora
