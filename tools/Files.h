#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kelvora::packager {

void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// Tells the build, in Make's syntax, which files `target` was made from.
void writeDepfile(const std::filesystem::path& file, const std::filesystem::path& target,
                  std::span<const std::filesystem::path> sources);

/// A stamp lists the files beside it that one recipe made.
void writeStamp(const std::filesystem::path& stamp, std::span<const std::string> names);

/// Removes a stamp and its files, so that none lingers once its recipe has stopped making it.
/// A file that is newer than the stamp has moved to another recipe, and stays.
void removeStamped(const std::filesystem::path& stamp);

} // namespace kelvora::packager
