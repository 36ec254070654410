#include "Classes/save/AtomicFile.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kelvora {
namespace {

// One name for all files, so that interrupted writes leave no heap behind: the next write takes the
// place of what one left. The search for save files skips names that begin with a dot.
constexpr const char* TEMPORARY_NAME = ".saving";

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

/// Keeps the cause of the first failure in errno, whatever the close does.
bool writeAndClose(int file, std::string_view content) {
    const bool written = writeAll(file, content) && fsync(file) == 0;
    const int cause = errno;
    const bool closed = close(file) == 0;
    if (!written)
        errno = cause;
    return written && closed;
}

/// Logs why the file could not be written and removes what the attempt left, and leaves errno as
/// the failure set it, for the caller to tell.
bool fail(const std::filesystem::path& file, const std::filesystem::path& leftover = {}) {
    const int cause = errno;
    logError("Cannot write {}: {}", file.string(), std::strerror(cause));
    if (!leftover.empty())
        unlink(leftover.c_str());
    errno = cause;
    return false;
}

// Makes a rename outlast a power cut. Some file systems cannot, and the file is in place anyway,
// so this does not count as a failure.
void syncDirectory(const std::filesystem::path& path) {
    const int directory = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

} // namespace

bool replaceFile(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path temporary = path.parent_path() / TEMPORARY_NAME;
    // What stands in the temporary's way is told by that name, and is not ours to remove.
    const int file = files::createAnew(temporary, 0600);
    if (file < 0)
        return fail(temporary);
    if (!writeAndClose(file, content) || std::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(path, temporary);
    syncDirectory(path.parent_path());
    return true;
}

} // namespace kelvora
