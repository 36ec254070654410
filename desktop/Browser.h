#pragma once

#include <string>

namespace kelvora {

/// Whether the text is an http or https address, without blanks or control characters.
bool isWebLink(std::string_view link);

/// Hands a web link to the system's browser, and answers whether that could be started.
bool openInBrowser(const std::string& link);

} // namespace kelvora
