#include "Classes/promo/PendingFile.h"

#include "engine/files/Files.h"

#include <fmt/core.h>
#include <unistd.h>

#include <utility>

namespace kelvora {
namespace {

// Short however long the target's name is, and the same at every try, so that the next try takes
// the place of what a killed process has left.
std::filesystem::path temporaryFor(const std::filesystem::path& target) {
    return target.parent_path() / fmt::format(".pending-{:x}", hash_value(target.filename()));
}

std::FILE* openAnew(const std::filesystem::path& path) {
    const int descriptor = files::createAnew(path, 0666);
    std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
    if (descriptor >= 0 && !file)
        close(descriptor);
    return file;
}

} // namespace

PendingFile::PendingFile(std::filesystem::path path)
    : target(std::move(path)), temporary(temporaryFor(target)), file(openAnew(temporary)) {}

PendingFile::~PendingFile() {
    if (file)
        std::fclose(file);
    std::remove(temporary.c_str());
}

bool PendingFile::commit() {
    if (!file || std::ferror(file))
        return false;
    return std::fclose(std::exchange(file, nullptr)) == 0 &&
           std::rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace kelvora
