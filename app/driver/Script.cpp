/*
 * Parses a replay script into a list of commands, one line at a time. Each line is trimmed and
 * split into a keyword and the text after it; the keyword picks a command kind from the grammar
 * table, and readArguments checks the rest and fills the command. Numbers are range-checked here,
 * before anything is played. The first bad line ends parsing with an error that holds its number
 * and the usage from the table.
 */
#include "Script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace driver {
namespace {

struct Grammar {
    CommandKind kind;
    const char* usage;
};

// Built on the first call and shared afterwards. A new command needs a row here and a case in
// readArguments, or its lines end in "is not understood".
const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> table = {
        {"wait", {CommandKind::Wait, "wait SECONDS"}},
        {"frames", {CommandKind::Frames, "frames COUNT"}},
        {"down", {CommandKind::Down, "down ID X Y"}},
        {"move", {CommandKind::Move, "move ID X Y"}},
        {"up", {CommandKind::Up, "up ID X Y"}},
        {"cancel", {CommandKind::Cancel, "cancel ID X Y"}},
        {"tap", {CommandKind::Tap, "tap X Y"}},
        {"drag", {CommandKind::Drag, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"tilt", {CommandKind::Tilt, "tilt X Y Z"}},
        {"background", {CommandKind::Background, "background"}},
        {"foreground", {CommandKind::Foreground, "foreground"}},
        {"screenshot", {CommandKind::Screenshot, "screenshot FILE"}},
        {"dump", {CommandKind::Dump, "dump"}},
        {"quit", {CommandKind::Quit, "quit"}},
        {"key", {CommandKind::Key, "key Escape|F11|Left|Right|Up|Down"}},
        {"resize", {CommandKind::Resize, "resize WIDTH HEIGHT"}},
    };
    return table;
}

// No point or reading goes past a billion; beyond that a number would not even fit the float the
// engine takes it as.
constexpr double kLargestNumber = 1e9;

// Whole-token numbers only: "1.5x" or "nan" are mistakes in a script, not numbers.
bool toNumber(const std::string& token, double& out) {
    std::istringstream in(token);
    in >> out;
    // The stream's state is tested before peek(), since peeking at the end can itself mark the
    // stream as failed. In "1.5x" the x is still waiting, so the token is refused.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out) && std::fabs(out) <= kLargestNumber;
}

// A script that waits longer than a day is a mistake, and would keep a run busy for days.
constexpr double kLongestSeconds = 24 * 60 * 60;
// 86400 seconds times 60 is 5184000, the figure quoted in the message for `frames`.
constexpr long kMostFrames = 24 * 60 * 60 * 60;  // a day at 60 frames a second

bool toInteger(const std::string& token, long& out) {
    double value = 0;
    // Goes by the value and not the spelling: "3.0" and "1e3" are accepted as 3 and 1000, "2.5" is
    // not. The limit of a billion in toNumber keeps the cast within even a 32-bit long.
    if (!toNumber(token, value) || value != std::floor(value)) return false;
    out = static_cast<long>(value);
    return true;
}

// What a person does at the keyboard and with the window.
std::string readKeyOrResize(Command& c, const std::vector<std::string>& args) {
    if (c.kind == CommandKind::Key) {
        // The accepted names come from kScriptKeys, but the message below and the usage in the
        // table spell them out, so a new key has to be added in all three places.
        for (const char* name : kScriptKeys)
            if (args.size() == 1 && args[0] == name) {
                c.key = name;
                return {};
            }
        return "needs one of the keys Escape, F11, Left, Right, Up, Down";
    }
    long width = 0, height = 0;
    if (args.size() != 2 || !toInteger(args[0], width) || !toInteger(args[1], height) || width < 1 || height < 1 ||
        width > 16384 || height > 16384)
        return "needs a window width and height in pixels, 1 to 16384";
    c.width = static_cast<int>(width);
    c.height = static_cast<int>(height);
    return {};
}

// Fills the command from the tokens after the keyword; an empty string means success.
std::string readArguments(Command& c, const std::vector<std::string>& args, const std::string& rest) {
    // The number of tokens must match exactly. On a bad token the earlier fields are already
    // written, which does no harm because parseScript drops a command that has a problem.
    const auto numbers = [&](std::initializer_list<double*> fields) {
        if (args.size() != fields.size()) return false;
        std::size_t i = 0;
        for (double* field : fields)
            if (!toNumber(args[i++], *field)) return false;
        return true;
    };
    const auto fingerAndPoint = [&]() {
        long finger = 0;
        // The finger is checked as a long before it is narrowed to int.
        if (args.size() != 3 || !toInteger(args[0], finger) || finger < 0 || finger > 9) return false;
        c.finger = static_cast<int>(finger);
        return toNumber(args[1], c.x) && toNumber(args[2], c.y);
    };
    switch (c.kind) {
    case CommandKind::Wait:
        if (!numbers({&c.seconds}) || c.seconds < 0 || c.seconds > kLongestSeconds)
            return "needs a duration from 0 seconds to a day (86400)";
        return {};
    case CommandKind::Frames:
        if (args.size() != 1 || !toInteger(args[0], c.frames) || c.frames < 0 || c.frames > kMostFrames)
            return "needs a whole number of frames from 0 to a day's worth (5184000)";
        return {};
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel:
        if (!fingerAndPoint()) return "needs a finger id from 0 to 9 and a point";
        return {};
    case CommandKind::Tap:
        if (!numbers({&c.x, &c.y})) return "needs a point";
        return {};
    case CommandKind::Drag:
        if (!numbers({&c.x, &c.y, &c.x2, &c.y2, &c.seconds}) || c.seconds < 0 || c.seconds > kLongestSeconds)
            return "needs two points and a duration of at most a day";
        return {};
    case CommandKind::Tilt:
        if (!numbers({&c.x, &c.y, &c.z})) return "needs three readings in g";
        return {};
    case CommandKind::Screenshot:
        // Uses the rest of the line and not the split words, so a file name may contain spaces:
        // "screenshot my shot.png" saves to "my shot.png".
        if (rest.empty()) return "needs a file name";
        c.path = rest;
        return {};
    case CommandKind::Background:
    case CommandKind::Foreground:
    case CommandKind::Dump:
    case CommandKind::Quit:
        if (!args.empty()) return "takes no arguments";
        return {};
    case CommandKind::Key:
    case CommandKind::Resize: return readKeyOrResize(c, args);
    }
    return "is not understood";
}

// The carriage return is in the set so that scripts with Windows line ends parse the same way.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // For "  tap " the first kept character is at 2 and the last at 4, which gives a length of 3.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    ParsedScript result;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        // Blank lines and comments count too, so a reported number matches what an editor shows.
        ++lineNumber;
        const std::string line = trim(text);
        // A # starts a comment only at the beginning of a line. After a command it is an ordinary
        // word, so "tap 1 2 # here" fails for having too many arguments.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        const auto found = grammar().find(keyword);
        if (found == grammar().end()) {
            // Commands parsed before the bad line stay in the result, so a caller has to look at
            // `error` before using them.
            result.error = ParseError{lineNumber, "unknown command \"" + keyword + "\""};
            return result;
        }
        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);
        std::vector<std::string> args;
        std::istringstream argWords(rest);
        for (std::string word; argWords >> word;) args.push_back(word);

        Command command{found->second.kind};
        command.line = lineNumber;
        const std::string problem = readArguments(command, args, rest);
        if (!problem.empty()) {
            result.error = ParseError{lineNumber, "\"" + keyword + "\" " + problem + " (usage: " + found->second.usage + ")"};
            return result;
        }
        result.commands.push_back(command);
    }
    return result;
}

}  // namespace driver
