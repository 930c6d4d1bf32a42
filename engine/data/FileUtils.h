#pragma once
// Finds the game's files in its resource folder.
#include <optional>
#include <string>

namespace sprig {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setResourceRoot(std::string directory);
    const std::string& getResourceRoot() const { return root_; }
    // `path` relative to the resource folder (absolute paths are taken as they are).
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    // The whole file, or nothing when it cannot be read.
    std::optional<std::string> readFile(const std::string& path) const;

private:
    std::string root_ = ".";
};

}  // namespace sprig
