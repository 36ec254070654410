#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvora::files {

// Setting a directory to the empty path brings its default back.

/// Where pictures, sounds and layouts are. By default the folder "package" beside the library.
std::filesystem::path getPackageDirectory();
void setPackageDirectory(std::filesystem::path directory);

/// Where the application may write. By default "kelvora" under the XDG data directory. Whoever
/// writes there first has to make it.
std::filesystem::path getWritableDirectory();
void setWritableDirectory(std::filesystem::path directory);

/// An absolute path as it is; any other name within the package.
std::filesystem::path resolve(std::string_view name);

/// The whole of a regular file, or nothing when it cannot be read or is larger than the limit.
std::optional<std::string> read(const std::filesystem::path& path,
                                std::size_t sizeLimit = 64 << 20);
/// As above, and when it answers nothing, why: EFBIG for a file over the limit, EINVAL for one that
/// is not a regular file, and otherwise the error of the call that failed (ENOENT for no file).
std::optional<std::string> read(const std::filesystem::path& path, std::size_t sizeLimit,
                                std::error_code& why);

/// Opens a file that is made for the caller alone, for writing, with these permissions (less the
/// umask): it is never a file or a link that stood under the name before. Whatever stood there,
/// for instance what a stopped write left, is removed if it is a file, a link or an empty
/// directory, and only the name itself: the file that a link points to stays as it was. -1 with
/// errno set when no such file can be made.
int createAnew(const std::filesystem::path& path, unsigned permissions);

} // namespace kelvora::files
