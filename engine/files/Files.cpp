#include "engine/files/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace kelvora::files {
namespace {

namespace fs = std::filesystem;

auto& packageDirectory = *new fs::path;
auto& writableDirectory = *new fs::path;

fs::path libraryDirectory() {
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&libraryDirectory), &library) == 0)
        return {};
    std::error_code ignored;
    return fs::canonical(library.dli_fname, ignored).parent_path();
}

fs::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

fs::path xdgDataDirectory() {
    const fs::path given = fromEnvironment("XDG_DATA_HOME");
    return given.is_absolute() ? given : fromEnvironment("HOME") / ".local" / "share";
}

/// A directory goes only if it is empty, since nothing of value can be lost with it then.
bool removeLeftover(const fs::path& path) {
    return unlink(path.c_str()) == 0 || (errno == EISDIR && rmdir(path.c_str()) == 0);
}

} // namespace

fs::path getPackageDirectory() {
    static const fs::path besideLibrary = libraryDirectory() / "package";
    return packageDirectory.empty() ? besideLibrary : packageDirectory;
}

void setPackageDirectory(fs::path directory) {
    packageDirectory = std::move(directory);
}

fs::path getWritableDirectory() {
    return writableDirectory.empty() ? xdgDataDirectory() / "kelvora" : writableDirectory;
}

void setWritableDirectory(fs::path directory) {
    writableDirectory = std::move(directory);
}

fs::path resolve(std::string_view name) {
    return getPackageDirectory() / name;
}

std::optional<std::string> read(const fs::path& path, std::size_t sizeLimit) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error || size > sizeLimit)
        return std::nullopt;
    std::string content(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content)))
        return std::nullopt;
    return content;
}

int createAnew(const fs::path& path, unsigned permissions) {
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int file = open(path.c_str(), FLAGS, permissions);
    // Another try after the removal, but no more: a name that comes back at once is not a leftover.
    if (file < 0 && errno == EEXIST && removeLeftover(path))
        file = open(path.c_str(), FLAGS, permissions);
    return file;
}

} // namespace kelvora::files
