#include "Classes/save/KeyValueXml.h"
#include "Classes/save/zipUtility.h"
#include "tests/fuzz/Fuzzer.h"

namespace kelvora {
namespace {

bool opens(const std::string& bytes, std::string_view password) {
    zipUtility archive;
    if (!archive.unzipOpenMemory(bytes, password))
        return false;
    const std::optional<std::string> content = archive.unzipFileToMemory();
    require(archive.unzipCloseFile(), "an archive closes");
    require(!content || content->size() <= zipUtility::SIZE_LIMIT, "an entry keeps to the limit");
    return content && parseKeyValueXml(*content);
}

} // namespace

// Few changed entries get past their checksum, so the document has a fuzzer of its own.
bool tryInput(const std::string& bytes) {
    return opens(bytes, "seed") || opens(bytes, "");
}

} // namespace kelvora
