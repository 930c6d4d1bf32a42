#pragma once
// A replay script read from its file. A folder, a file that cannot be read and a malformed line
// all stop the run before it starts, each with one line that is safe to print.
#include <string>
#include <vector>

#include "Script.h"

namespace driver {

// False with the message in `problem` ("PATH:LINE: ..." for a malformed line).
bool loadScriptFile(const std::string& path, std::vector<Command>& commands, std::string& problem);

}  // namespace driver
