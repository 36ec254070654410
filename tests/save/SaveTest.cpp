/*
 * Turns a map of small numbers into a directory of zipped XML save files, and reads such a
 * directory back into a map, so that a test can compare the files before and after a run of the
 * game. Writing and reading share the key, the password and the pattern of the file names, so
 * these must change together.
 */
#include "tests/save/SaveTest.h"

namespace kelvora {

namespace fs = std::filesystem;

fs::path SaveTest::saveFile(const std::string& tagAndIndex) const {
    return directory() / ("GameData_" + tagAndIndex + ".xml");
}

std::unique_ptr<GameDataMananger> SaveTest::run(std::string_view version) const {
    return std::make_unique<GameDataMananger>(directory(), PASSWORD, version);
}

void SaveTest::layOut(const Disk& files) const {
    fs::remove_all(directory());
    fs::create_directory(directory());
    for (const auto& [name, value] : files) {
        const std::string xml = fmt::format("<Root><{0}>{1}</{0}></Root>", KEY, value);
        // A failed ASSERT leaves only this function, so the calling test goes on with the files
        // written so far.
        ASSERT_TRUE(writeArchive(saveFile(name), value == DAMAGED ? "no document" : xml));
    }
}

SaveTest::Disk SaveTest::disk() const {
    Disk files;
    for (const fs::path& path : fs::directory_iterator(directory())) {
        const std::string stem = path.stem();
        if (stem.starts_with('.') || fs::is_directory(path))
            continue;
        const std::optional<KeyNodes> nodes = parseKeyValueXml(readArchive(path).value_or(""));
        // The tag starts after the first underscore: GameData_1_0_0_3 gives 1_0_0_3. Text that
        // does not parse counts as DAMAGED, a document without key nodes as DEFAULT.
        files[stem.substr(stem.find('_') + 1)] = !nodes           ? DAMAGED
                                                 : nodes->empty() ? DEFAULT
                                                                  : std::stoi(nodes->front().text);
    }
    return files;
}

bool SaveTest::writeArchive(const fs::path& path, std::string_view content,
                            std::string_view password) {
    zipUtility archive;
    return archive.createZipFile(path, password) &&
           archive.addFileToZipWithMemory(content, path.filename()) && archive.closeZipFile();
}

std::optional<std::string> SaveTest::readArchive(const fs::path& path, std::string_view password) {
    zipUtility archive;
    return archive.unzipOpenFile(path, password) ? archive.unzipFileToMemory() : std::nullopt;
}

} // namespace kelvora
