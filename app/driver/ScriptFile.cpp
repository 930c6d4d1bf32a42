/*
 * Opens a script file, has parseScript read it, and turns each kind of failure into one printable
 * message. `commands` is replaced only when the whole file was read and parsed; on failure it
 * keeps what it held.
 */
#include "ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "PrintableText.h"

namespace driver {

bool loadScriptFile(const std::string& path, std::vector<Command>& commands, std::string& problem) {
    const std::string shownPath = printableText(path);
    std::error_code ignored;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ignored)) {
        problem = "the script " + shownPath + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read the script " + shownPath + ": " + std::strerror(errno);
        return false;
    }
    ParsedScript script = parseScript(in);
    // The parser's loop ends on a read error just as it does at the end of the file, so without
    // this check a half-read script would pass as a shorter one.
    if (in.bad()) {
        problem = "cannot read the script " + shownPath + ": " + std::strerror(errno);
        return false;
    }
    if (script.error) {
        // The message can quote a keyword from the file, so it is escaped like the path.
        problem = shownPath + ":" + std::to_string(script.error->line) + ": " + printableText(script.error->message);
        return false;
    }
    commands = std::move(script.commands);
    return true;
}

}  // namespace driver
