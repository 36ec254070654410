#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace kelvora::packager {

void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// Tells the build, in Make's syntax, which files `target` was made from.
void writeDepfile(const std::filesystem::path& file, const std::filesystem::path& target,
                  std::span<const std::filesystem::path> sources);

} // namespace kelvora::packager
