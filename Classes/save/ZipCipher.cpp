#include "Classes/save/ZipCipher.h"

#include <zlib.h>

#include <random>

namespace kelvora {
namespace {

constexpr std::size_t HEADER_SIZE = 12;

/// The three keys of the application note, which move on with every plain byte.
class KeyStream {
public:
    explicit KeyStream(std::string_view password) {
        for (const char letter : password)
            advance(letter);
    }

    char encrypt(char plain) {
        const char secret = static_cast<char>(plain ^ mask());
        advance(plain);
        return secret;
    }

    char decrypt(char secret) {
        const char plain = static_cast<char>(secret ^ mask());
        advance(plain);
        return plain;
    }

private:
    std::uint32_t crcStep(std::uint32_t crc, std::uint8_t byte) const {
        return crcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }

    void advance(std::uint8_t plain) {
        key0 = crcStep(key0, plain);
        key1 = (key1 + (key0 & 0xFF)) * 134775813 + 1;
        key2 = crcStep(key2, key1 >> 24);
    }

    std::uint8_t mask() const {
        const std::uint32_t low = (key2 & 0xFFFF) | 2;
        return low * (low ^ 1) >> 8;
    }

    const z_crc_t* crcTable = get_crc_table();
    std::uint32_t key0 = 0x12345678;
    std::uint32_t key1 = 0x23456789;
    std::uint32_t key2 = 0x34567890;
};

/// Random bytes and the CRC's upper half, by which a zip tool tells a wrong password at once.
std::string makeHeader(std::uint32_t crc) {
    // Not the game's generator: a save must not change the jewels to come.
    std::minstd_rand random(std::random_device{}());
    std::string header;
    while (header.size() < HEADER_SIZE - 2)
        header += static_cast<char>(random() >> 8);
    header += static_cast<char>(crc >> 16);
    header += static_cast<char>(crc >> 24);
    return header;
}

} // namespace

std::string encryptZipEntry(std::string_view packed, std::string_view password, std::uint32_t crc) {
    std::string bytes = makeHeader(crc).append(packed);
    KeyStream keys(password);
    for (char& byte : bytes)
        byte = keys.encrypt(byte);
    return bytes;
}

std::optional<std::string> decryptZipEntry(std::string_view stored, std::string_view password) {
    if (stored.size() < HEADER_SIZE)
        return std::nullopt;
    std::string bytes(stored);
    KeyStream keys(password);
    for (char& byte : bytes)
        byte = keys.decrypt(byte);
    return bytes.substr(HEADER_SIZE);
}

} // namespace kelvora
