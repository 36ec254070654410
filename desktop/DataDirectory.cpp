#include "desktop/DataDirectory.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace kelvora {

DataDirectory::DataDirectory(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error) {
        // A link under the name would have the file made wherever it points. Closing on exec
        // keeps a browser that we start from inheriting the lock.
        const int file = open((path / ".lock").c_str(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        lock.reset(file < 0 ? nullptr : fdopen(file, "a"));
        if (!lock || access(path.c_str(), R_OK | W_OK) != 0)
            error.assign(errno, std::generic_category());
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
