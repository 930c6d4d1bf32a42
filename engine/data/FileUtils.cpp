/*
 * Turns a file name into a path in two steps, first the look-up table and then the resource root,
 * and reads files through it. The existence test and the reader both resolve the name themselves,
 * so callers pass the plain name.
 */
#include "engine/data/FileUtils.h"

#include <fstream>
#include <utility>
#include <sstream>
#include <sys/stat.h>

namespace sprig {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    root_ = directory.empty() ? "." : std::move(directory);
}

const std::string& FileUtils::lookUp(const std::string& path) const {
    const auto found = lookup_.find(path);
    // The result can refer to the argument itself, so it must not outlive the string passed in.
    return found == lookup_.end() ? path : found->second;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    const std::string& path = lookUp(name);
    if (!path.empty() && path.front() == '/') return path;
    return root_ + "/" + path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat info {};
    // Requires a regular file, so a directory does not count as existing.
    return stat(fullPathForFilename(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    if (!isFileExist(path)) return std::nullopt;
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
}

}  // namespace sprig
