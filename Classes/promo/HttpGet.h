#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace kelvora {

/// What a server may cost us before its transfer counts as failed.
struct TransferLimits {
    std::chrono::milliseconds connectTime = std::chrono::seconds(15);
    std::chrono::milliseconds totalTime = std::chrono::seconds(60);
    long redirects = 5;
    long bodyBytes = 4 << 20;
};

/// Receives the body piece by piece, in the manner of fwrite.
struct BodySink {
    std::size_t (*write)(char* data, std::size_t size, std::size_t count, void* destination);
    void* destination;
};

/// One GET over http or https on the calling thread. Answers the final response code, or nothing
/// when the transfer failed or was stopped; a stop takes effect at once, even in a stall.
std::optional<long> httpGet(const std::string& url, BodySink sink, const TransferLimits& limits,
                            const std::stop_token& stop);

} // namespace kelvora
