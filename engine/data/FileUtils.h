#pragma once
// Finds the game's files in its resource folder.
#include <map>
#include <utility>
#include <optional>
#include <string>

namespace sprig {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setResourceRoot(std::string directory);
    const std::string& getResourceRoot() const { return root_; }
    // Names that stand for other files of the resource folder, so that one choice of the player's
    // (another picture for the same thing) is made in one place rather than wherever the file is
    // opened. An empty map undoes it.
    void setFilenameLookup(std::map<std::string, std::string> lookup) { lookup_ = std::move(lookup); }
    // The file a name stands for: the looked-up name, or the name itself.
    const std::string& lookUp(const std::string& path) const;
    // `path`, looked up, relative to the resource folder (absolute paths are taken as they are).
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    // The whole file, or nothing when it cannot be read.
    std::optional<std::string> readFile(const std::string& path) const;

private:
    std::string root_ = ".";
    std::map<std::string, std::string> lookup_;
};

}  // namespace sprig
