#pragma once
// Where the game's pictures and sounds are: beside the program (a copy unpacked anywhere), in
// the share folder of the prefix it was installed to, where LETTERBLOOM_RESOURCES says, and
// last the folder the build generated them in.
#include <optional>
#include <string>
#include <vector>

namespace driver {

struct ResourceSearch {
    std::string programFolder;  // SDL_GetBasePath(), with its trailing slash; may be empty
    std::string override;       // LETTERBLOOM_RESOURCES; may be empty
    std::string buildFolder;    // the folder the build wrote the resources to
};

struct FoundResources {
    std::optional<std::string> folder;
    // Every place looked at, in order, for the message when none holds anything.
    std::vector<std::string> tried;
};

// The first folder that exists and is not empty. A folder named by the override that turns
// out missing or empty ends the search: the person asked for that one.
FoundResources findResourceFolder(const ResourceSearch& search);
// One line for a person: what is missing, where it was looked for, and what helps.
std::string missingResourcesMessage(const FoundResources& found);

}  // namespace driver
