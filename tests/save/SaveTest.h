#pragma once

#include "Classes/save/GameDataMananger.h"
#include "Classes/save/zipUtility.h"
#include "engine/files/Files.h"
#include "tests/support/EngineTest.h"

#include <map>

namespace kelvora {

/// Works on the save files of a directory, without the game.
class SaveTest : public EngineTest {
protected:
    static constexpr const char* PASSWORD = "open.sesame";
    static constexpr const char* KEY = "game_money";
    static constexpr int DEFAULT = -1;
    static constexpr int DAMAGED = -2;

    /// The value of KEY in each file, by the file's tag and index: {"1_0_0_3", 7}.
    using Disk = std::map<std::string, int>;

    const std::filesystem::path& directory() const { return writableDirectory.path(); }
    std::filesystem::path saveFile(const std::string& tagAndIndex) const;

    /// A run of the game, which saves once more as it ends.
    std::unique_ptr<GameDataMananger> run(std::string_view version = "1.0") const;

    /// Empties the directory and writes these files.
    void layOut(const Disk& files) const;
    /// Every file that is not hidden.
    Disk disk() const;

    static bool writeArchive(const std::filesystem::path& path, std::string_view content,
                             std::string_view password = PASSWORD);
    static std::optional<std::string> readArchive(const std::filesystem::path& path,
                                                  std::string_view password = PASSWORD);
};

} // namespace kelvora
