/*
 * Turns the program's arguments into an Options value, or into a message that says what was wrong
 * with them. parseCommandLine walks the arguments once from left to right: the plain switches for
 * players are tried first, then the scripted options, whose values pass through the strict number
 * and size readers. The first bad argument ends the walk. Rules that involve two options are
 * checked only after the walk, so the order in which they were typed does not matter.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace driver {
namespace {

// Base 10 only, and the whole text must be used: "12" passes, while "12k" fails because `end`
// stops at the k. A null or empty text is refused first, so callers can pass a missing value
// straight in. `out` is written only on success.
bool parseWholeNumber(const char* text, long long minimum, long long& out) {
    if (!text || !*text) return false;
    // strtoll leaves errno alone when it succeeds, so an old value has to be cleared here or it
    // would look like an overflow below.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

bool parseWindowSize(const char* text, int& width, int& height) {
    long long w = 0, h = 0;
    // Splits at the first x. In "960x640x2" the second part is "640x2", which parseWholeNumber
    // refuses at its own x.
    const char* x = text ? std::strchr(text, 'x') : nullptr;
    if (!x) return false;
    const std::string first(text, x);
    if (!parseWholeNumber(first.c_str(), 1, w) || !parseWholeNumber(x + 1, 1, h)) return false;
    // Checked while the values are still long long, so the casts to int below cannot lose
    // anything. Both outputs are set together at the end, and a refused size leaves the earlier
    // one in place.
    if (w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The options for people playing; true when `arg` was one of them.
bool parsePlayOption(const std::string& arg, Options& o) {
    // With --fullscreen and --windowed both given, the later one wins, as each simply overwrites
    // the optional.
    if (arg == "--version") o.version = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--windowed") o.fullscreen = false;
    else if (arg == "--mute") o.mute = true;
    else if (arg == "--verbose") o.verbose = true;
    else return false;
    return true;
}

}  // namespace

// The pieces are joined at compile time, so LB_VERSION has to be a string literal.
const char* versionText() { return "letterbloom " LB_VERSION "\n"; }

const char* usageText() {
    return "usage: letterbloom [--fullscreen | --windowed] [--mute] [--verbose] [--version] [--help]\n"
           "  --fullscreen    play full screen (the default)\n"
           "  --windowed      play in a window\n"
           "  --mute          no sound this time; the sound settings stay as they are\n"
           "  --verbose       show the game's log on the terminal\n"
           "  --version       print the version and exit\n"
           "  --help          this text\n"
           "\n"
           "Scripted play, for tests and tools:\n"
           "       letterbloom [--replay FILE] [--trace FILE] [--headless] [--seed N] [--data-dir DIR]\n"
           "                   [--window WxH] [--start CLASS] [--monkey N] [--no-draw]\n"
           "  --replay FILE   play the script in FILE with fixed 1/60 s frames\n"
           "  --trace FILE    write every observable event as JSON Lines\n"
           "  --headless      no window on screen (offscreen rendering)\n"
           "  --seed N        repeatable randomness for the game's arc4random()\n"
           "  --data-dir DIR  keep the settings in DIR\n"
           "  --window WxH    window size in pixels (default 960x640)\n"
           "  --start CLASS   open this scene after launch (SplashScene, firstScene, letterScene,\n"
           "                  ParentalGate, InfoScene, CreditScene, Airoplane ... Zebra)\n"
           "  --monkey N      send N random touches, drags, tilts and background/foreground events\n"
           "  --no-draw       logic only, for soaks: no window and no GL, nothing drawn (with --replay\n"
           "                  or --monkey)\n";
}

ParsedOptions parseCommandLine(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (parsePlayOption(arg, o)) continue;
        // Takes the following argument and moves `i` past it, so the loop does not read it again
        // as an option. It takes whatever comes next: "--trace --mute" traces to a file called
        // "--mute". At the end of the list it gives null, which the checks below turn into an
        // error.
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const auto fail = [&](const std::string& message) {
            parsed.error = message;
            return parsed;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--no-draw") {
            o.noDraw = true;
        } else if (arg == "--replay" || arg == "--trace" || arg == "--data-dir" || arg == "--start") {
            const char* v = value();
            // An empty value is refused too, because the rest of the function reads an empty
            // replayPath as "no replay given".
            if (!v || !*v) return fail(arg + " needs a value");
            (arg == "--replay" ? o.replayPath : arg == "--trace" ? o.tracePath
                                              : arg == "--data-dir" ? o.dataDirectory : o.startClass) = v;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!parseWholeNumber(value(), 0, seed)) return fail("--seed needs a whole number, 0 or more");
            // The seed is optional, so "--seed 0" is still different from no seed at all. The
            // value is known to be 0 or more here, which keeps the cast to unsigned exact.
            o.seed = static_cast<std::uint64_t>(seed);
        } else if (arg == "--monkey") {
            long long count = 0;
            if (!parseWholeNumber(value(), 1, count)) return fail("--monkey needs a number of events, 1 or more");
            o.monkeyEvents = static_cast<long>(count);
        } else if (arg == "--window") {
            if (!parseWindowSize(value(), o.windowWidth, o.windowHeight)) return fail("--window needs WIDTHxHEIGHT in pixels, e.g. 960x640");
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    // The two checks cannot both fire: this one needs a replay path, the next one needs it to be
    // empty.
    if (!o.replayPath.empty() && o.monkeyEvents > 0) parsed.error = "--replay and --monkey cannot be combined";
    // Play without a window could not be seen, nor closed.
    if (o.noDraw && o.replayPath.empty() && o.monkeyEvents == 0) parsed.error = "--no-draw needs --replay or --monkey";
    return parsed;
}

}  // namespace driver

