#pragma once

#include "tests/support/EngineTest.h"
#include "tests/tools/Faults.h"

namespace kelvora::packager {

/// A scratch folder of drawings, with a palette of one colour.
class SourceFolder : public EngineTest {
protected:
    SourceFolder() { addDrawing("palette.svg", R"(<k:let lamp="#ffc866"/>)"); }

    /// The drawing is 20 by 10 points.
    void addDrawing(const std::string& name, std::string_view content) {
        folder.write(name, fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                       R"(xmlns:k="urn:kelvora:drawing" width="20" height="10">)"
                                       "{}</svg>",
                                       content));
    }

    TemporaryDirectory folder;
};

} // namespace kelvora::packager
