/*
 * Looks for a usable resource folder in a fixed order and records each place it tries, so that a
 * failed search can be explained to the player. The caller tells success from failure by whether
 * `folder` is set.
 */
#include "ResourceFolder.h"

#include <filesystem>
#include <system_error>

namespace driver {
namespace {

bool holdsFiles(const std::string& folder) {
    // With an error code these calls do not throw on a bad path: an unreadable folder gives the
    // end iterator and so counts as empty.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::directory_iterator(folder, error) != std::filesystem::directory_iterator();
}

}  // namespace

FoundResources findResourceFolder(const ResourceSearch& search) {
    FoundResources found;
    const auto tryFolder = [&](const std::string& folder) {
        found.tried.push_back(folder);
        if (holdsFiles(folder)) found.folder = folder;
        return found.folder.has_value();
    };
    if (!search.programFolder.empty()) {
        // The names are appended directly, so programFolder must end in a slash.
        if (tryFolder(search.programFolder + "Resources")) return found;
        if (tryFolder(search.programFolder + "../share/letterbloom")) return found;
    }
    if (!search.override.empty()) {
        // The result is returned either way, which keeps the build folder from standing in for a
        // bad override.
        tryFolder(search.override);
        return found;
    }
    if (!search.buildFolder.empty()) tryFolder(search.buildFolder);
    return found;
}

std::string missingResourcesMessage(const FoundResources& found) {
    std::string places;
    for (const std::string& folder : found.tried) places += (places.empty() ? "" : ", ") + folder;
    return "The game's pictures and sounds are missing: no resource folder with files in it was found (looked in " +
           places + "). Reinstall Letterbloom, or set LETTERBLOOM_RESOURCES to its resource folder.";
}

}  // namespace driver
