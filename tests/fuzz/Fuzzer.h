#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvora {

/// Each fuzzer's own: hands the bytes to the code under test and checks what comes out. Answers
/// whether they were accepted.
bool tryInput(const std::string& bytes);

/// Ends the program, which is how a fuzzer reports a finding.
inline void require(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s\n", promise);
    std::abort();
}

} // namespace kelvora
