#pragma once

#include "engine/files/PropertyList.h"

namespace kelvora {

/// Every resource key of the package, with the name that it maps to.
inline StringMap<std::string> readMapping() {
    return PropertyList::read("ResourcesMapping.plist").value().texts;
}

} // namespace kelvora
