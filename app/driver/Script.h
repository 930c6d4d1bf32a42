#pragma once
// The replay script: one command a line, coordinates in design points (origin bottom-left).
// Parsing stops at the first malformed line, which is reported with its number.
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace driver {

enum class CommandKind { Wait, Frames, Down, Move, Up, Cancel, Tap, Drag, Tilt, Background, Foreground,
                         Screenshot, Dump, Quit,
                         Key, Resize };

// The keys a script can press, by the names `key` takes.
const char* const kScriptKeys[] = {"Escape", "F11", "Left", "Right", "Up", "Down"};

struct Command {
    explicit Command(CommandKind k = CommandKind::Wait) : kind(k) {}

    CommandKind kind;
    int line = 0;
    double seconds = 0;      // wait; drag duration
    long frames = 0;         // frames
    int finger = 0;          // down, move, up, cancel
    double x = 0, y = 0;     // touch point; drag start; tilt x, y
    double x2 = 0, y2 = 0;   // drag end
    double z = 0;            // tilt z
    std::string path;        // screenshot
    std::string key;         // key: one of kScriptKeys
    int width = 0, height = 0;  // resize: window pixels
};

struct ParseError {
    int line;
    std::string message;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::optional<ParseError> error;
};

ParsedScript parseScript(std::istream& in);

}  // namespace driver
