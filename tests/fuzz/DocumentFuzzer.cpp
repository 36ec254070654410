/*
 * Reads the bytes as a key-value document; one that is accepted must come back equal after being
 * written and read again.
 */
#include "Classes/save/KeyValueXml.h"
#include "tests/fuzz/Fuzzer.h"

namespace kelvora {

bool tryInput(const std::string& bytes) {
    const std::optional<KeyNodes> nodes = parseKeyValueXml(bytes);
    if (!nodes)
        return false;
    const std::optional<std::string> written = writeKeyValueXml(*nodes);
    require(written && parseKeyValueXml(*written) == nodes, "what was read survives a save");
    return true;
}

} // namespace kelvora
