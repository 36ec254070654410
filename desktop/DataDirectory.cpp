#include "desktop/DataDirectory.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace kelvora {
namespace {

/// Whether what was opened, or else what stands under the name, is something other than a regular
/// file.
bool isOtherThanAFile(int file, const std::filesystem::path& name) {
    struct stat status {};
    const int found = file >= 0 ? fstat(file, &status) : lstat(name.c_str(), &status);
    return found == 0 && !S_ISREG(status.st_mode);
}

} // namespace

DataDirectory::DataDirectory(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error) {
        // Only a regular file can be the lock: a link under the name would have the file made
        // wherever it points, and a pipe would hold the open up until something read it. Closing on
        // exec keeps a browser that we start from inheriting the lock.
        const std::filesystem::path name = path / ".lock";
        const int file =
            open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0666);
        const int cause = errno;
        if (isOtherThanAFile(file, name)) {
            if (file >= 0)
                ::close(file);
            throw std::runtime_error(
                fmt::format("cannot use the data directory {}: {} is not a regular file",
                            path.string(), name.filename().string()));
        }
        lock.reset(file < 0 ? nullptr : fdopen(file, "a"));
        if (!lock || access(path.c_str(), R_OK | W_OK) != 0)
            error.assign(file < 0 ? cause : errno, std::generic_category());
    }
    if (error) {
        throw std::runtime_error(
            fmt::format("cannot use the data directory {}: {}", path.string(), error.message()));
    }
    if (flock(fileno(lock.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(
            fmt::format("another copy is already running on the data directory {}", path.string()));
    }
}

} // namespace kelvora
