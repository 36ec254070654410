/*
 * Silences the log, then hands each input that libFuzzer makes to the linked fuzzer's tryInput,
 * ignoring its answer.
 */
#include "engine/base/Log.h"
#include "tests/fuzz/Fuzzer.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelvora::setLogSink([](kelvora::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelvora::tryInput(std::string(data, data + size));
    return 0;
}
