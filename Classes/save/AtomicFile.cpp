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

bool writeToDisk(const std::filesystem::path& path, std::string_view content) {
    const int file = files::createAnew(path, 0600);
    if (file < 0)
        return false;
    const bool written = writeAll(file, content) && fsync(file) == 0;
    return close(file) == 0 && written;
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
    if (!writeToDisk(temporary, content) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("Cannot write {}: {}", path.string(), std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    syncDirectory(path.parent_path());
    return true;
}

} // namespace kelvora
