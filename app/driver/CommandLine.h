#pragma once
// The program's options. Play is the default; --replay and --monkey drive the same game by script.
#include <cstdint>
#include <optional>
#include <string>

namespace driver {

struct Options {
    std::string replayPath;
    std::string tracePath;
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string dataDirectory;
    int windowWidth = 960, windowHeight = 640;
    std::string startClass;
    long monkeyEvents = 0;
    bool help = false;

    // What people playing the game ask for.
    bool version = false;
    std::optional<bool> fullscreen;  // unset: full screen unless a replay or the monkey runs
    bool mute = false;               // this run only; the stored settings stay as they are
    bool verbose = false;            // the game's log lines on the terminal too
    bool noDraw = false;  // logic-only frames: no window, no GL (scripted runs only)
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseCommandLine(int argc, const char* const argv[]);
const char* usageText();
const char* versionText();

}  // namespace driver
