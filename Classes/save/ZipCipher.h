#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The zip format's traditional PKWARE encryption, which the distributions' minizip is built
// without. It keeps a casual editor out of a file and is no protection beyond that.

namespace kelvora {

/// An entry's packed bytes behind the encryption header; `crc` is that of its unpacked bytes.
std::string encryptZipEntry(std::string_view packed, std::string_view password, std::uint32_t crc);

/// Nothing when there is not even a header. A wrong password gives bytes that make no sense.
std::optional<std::string> decryptZipEntry(std::string_view stored, std::string_view password);

} // namespace kelvora
