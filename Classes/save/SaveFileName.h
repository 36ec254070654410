#pragma once

// Save files are named "GameData_<version tag>_<index>.xml", as in "GameData_1_0_0_3.xml".

#include <string>
#include <string_view>

namespace kelvora {

struct SaveFileName {
    std::string tag;
    int index = 0;

    std::string toString() const;
};

/// Whether a file takes part in the rotation of a game whose own tag is `ownTag`: only a name of
/// the pattern above does, with the game's own tag or one of three parts that each begin with a
/// decimal number ("1_05_0", "1_0-beta_0"), and an index written as the game writes it.
bool isSaveFileName(std::string_view name, std::string_view ownTag);

/// Always three parts: "1_2_0" for version "1.2".
std::string versionTagOf(std::string_view versionText);

/// Takes any name apart; one without an index has index 0.
SaveFileName splitStringWithStr(std::string_view name);

// -1 when `a` is the older, 1 when it is the newer: by the number that each part of the tag begins
// with, then by the index, so that tags that read as the same version order as one.
int compareFileVersion(std::string_view tagA, std::string_view tagB);
int compareFileName(std::string_view nameA, std::string_view nameB);

} // namespace kelvora
