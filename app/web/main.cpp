// The browser program: plays the game in the page, or plays a script the page fetched
// (index.html?replay=SCRIPT_URL&seed=N) with fixed 1/60 s frames and puts the trace, the same
// JSON Lines as the desktop's --trace, into <pre id="letterbloom-trace"> when the script ends.
// The page hands the script over as the desktop's own options: --replay FILE --seed N, and
// --start CLASS for a run that begins in one scene (&start=CLASS, for the benchmark).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AppShell.h"
#include "LinkConfig.h"
#include "SceneDirectory.h"
#include "driver/CommandLine.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "driver/Trace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/BrowserHost.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/DesktopPlatformSide.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {

// Where the page's data package puts the resources, and where the settings live.
constexpr const char* kResourceFolder = "/Resources";
constexpr const char* kSettingsFolder = "/settings";
// A script plays faster than real time: this many fixed frames per animation frame of the page.
constexpr long kScriptFramesPerPageFrame = 4;

EM_JS(void, tellPageOfFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// For the page's benchmark: the fixed frames a script has played so far.
EM_JS(void, tellPageOfFramesRun, (double frames), {
    Module.framesRun = frames;
});

// The loading screen stays up with this line under it.
EM_JS(void, tellPageOfFailure, (const char* message), {
    if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(message));
});

EM_JS(void, publishTrace, (const char* text, int failed), {
    var pre = document.getElementById('letterbloom-trace') || document.createElement('pre');
    pre.id = 'letterbloom-trace';
    pre.hidden = true;
    pre.textContent = UTF8ToString(text);
    if (failed) pre.setAttribute("data-error", "1");
    document.body.appendChild(pre);
});

// Everything the page keeps alive after main() has returned.
struct Game {
    Game(bool scripted, std::string startClass)
        : startClass(std::move(startClass)),
          browser(BrowserHost::Options{scripted}),
          trace(scripted ? &traceText : nullptr, [this] {
              return this->scripted ? runner.simulatedSeconds() : Director::getInstance().getTotalTime();
          }),
          runner(browser.host(), trace),
          scripted(scripted) {}

    void step() {
        if (!launched) {
            // The store is first read at launch: the saved settings must be in by then.
            if (!browser_storage::isReady()) return;
            launched = true;
            if (!browser.host().launch(app)) {
                log("the game did not launch");
                tellPageOfFailure("Letterbloom could not start.");
                emscripten_cancel_main_loop();
            } else if (!startClass.empty()) {
                Director::getInstance().replaceScene(sceneForClassName(startClass));
            }
            return;
        }
        if (!scripted) {
            if (browser.host().stepRealTime()) firstFrameDrawn();
            return;
        }
        const bool playing = runner.resume(kScriptFramesPerPageFrame);
        tellPageOfFramesRun(static_cast<double>(runner.framesRun()));
        if (runner.framesRun() > 0) firstFrameDrawn();
        if (playing) return;
        trace.uninstall();
        publishTrace(traceText.str().c_str(), 0);
        emscripten_cancel_main_loop();
    }

    void firstFrameDrawn() {
        if (firstFrameTold) return;
        firstFrameTold = true;
        tellPageOfFirstFrame();
    }

    const std::string startClass;
    std::ostringstream traceText;
    BrowserHost browser;
    driver::Trace trace;
    driver::ScriptRunner runner;
    AppShell app;
    const bool scripted;
    bool launched = false;
    bool firstFrameTold = false;
};

// The script's commands, or why there are none.
std::string loadScript(const std::string& path, std::vector<driver::Command>& commands) {
    std::ifstream in(path);
    if (!in) return "cannot read the script " + path;
    driver::ParsedScript script = driver::parseScript(in);
    if (script.error) return path + ":" + std::to_string(script.error->line) + ": " + script.error->message;
    commands = std::move(script.commands);
    return "";
}

}  // namespace

int main(int argc, char* argv[]) {
    const driver::ParsedOptions parsed = driver::parseCommandLine(argc, argv);
    std::vector<driver::Command> commands;
    std::string error = parsed.error;
    const driver::Options& options = parsed.options;
    if (error.empty() && !options.replayPath.empty()) error = loadScript(options.replayPath, commands);
    const std::vector<std::string> scenes = allSceneClassNames();
    if (error.empty() && !options.startClass.empty() &&
        std::find(scenes.begin(), scenes.end(), options.startClass) == scenes.end())
        error = "there is no scene called " + options.startClass;
    if (!error.empty()) {
        std::fprintf(stderr, "letterbloom: %s\n", error.c_str());
        publishTrace(error.c_str(), 1);
        return 2;
    }
    const bool scripted = !options.replayPath.empty();

    FileUtils::getInstance().setResourceRoot(kResourceFolder);
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setDataDirectory(kSettingsFolder);
    browser_storage::mount(kSettingsFolder);
    browser_storage::saveAfterEveryFlush(store);
    if (options.seed) seedArc4random(*options.seed);
    // A scripted run opens nothing: the trace shows the call.
    const DesktopPlatformSide::Opener opener =
        scripted ? DesktopPlatformSide::Opener([](const std::string&) { return true; }) : openInBrowser;
    DesktopPlatformSide(configuredLink(links::kMailAddress), opener).registerWith(PlatformBridge::getInstance());

    // The page keeps the game for as long as it is open.
    Game* game = new Game(scripted, options.startClass);
    if (!game->browser.host().isOpen()) {
        tellPageOfFailure("This browser cannot draw the game: it has no WebGL.");
        publishTrace("no WebGL context could be opened", 1);
        return 1;
    }
    game->trace.install();
    if (scripted) game->runner.start(std::move(commands));
    game->browser.run([game] { game->step(); });
    return 0;
}
