// The desktop program: plays the game in a window, or drives it by script (--replay) or at
// random (--monkey) with fixed frames, writing what happens as JSON Lines (--trace).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "AppShell.h"
#include "LinkConfig.h"
#include "SceneDirectory.h"
#include "VisibleRect.h"
#include "driver/CommandLine.h"
#include "driver/Monkey.h"
#include "driver/ResourceFolder.h"
#include "driver/PrintableText.h"
#include "driver/Script.h"
#include "driver/ScriptFile.h"
#include "driver/ScriptRunner.h"
#include "driver/SilentAudioBackend.h"
#include "driver/Trace.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/DesktopPlatformSide.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

driver::FoundResources locateResources() {
    driver::ResourceSearch search;
    if (char* base = SDL_GetBasePath()) {
        search.programFolder = base;
        SDL_free(base);
    }
    const char* override = std::getenv("LETTERBLOOM_RESOURCES");
    search.override = override ? override : "";
    search.buildFolder = LB_RESOURCE_DIR;
    return driver::findResourceFolder(search);
}

// On the terminal, and in a dialog for someone who started the game from the desktop's menu.
void reportMissingResources(const driver::FoundResources& found, bool screenShown) {
    const std::string message = driver::missingResourcesMessage(found);
    std::fprintf(stderr, "letterbloom: %s\n", message.c_str());
    if (screenShown) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Letterbloom", message.c_str(), nullptr);
}

// Home has nowhere to go back to, and a child at the keyboard must not end the game: only the
// window's close button and the desktop's quit do that.
void goBack(const driver::Trace& trace) {
    const std::string target = sceneBackFrom(trace.currentSceneName());
    if (target.empty()) return;
    if (Scene* scene = sceneForClassName(target)) Director::getInstance().replaceScene(scene);
}

// The frame the window opens with, in pixels: the size asked for, or in full screen the
// desktop's, which needs SDL's video started. Empty when it cannot be known.
Size expectedFrame(const DesktopHost::Options& options) {
    if (!options.fullscreen) return {static_cast<float>(options.width), static_cast<float>(options.height)};
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return Size::ZERO;
    return {static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
}

// The monkey's verdict: the game still shows a scene and did not stop its own loop.
bool gameIsHealthy(const DesktopHost& host) {
    return Director::getInstance().getRunningScene() != nullptr &&
           (host.isInBackground() || Director::getInstance().isAnimating());
}

}  // namespace

int main(int argc, char* argv[]) {
    const driver::ParsedOptions parsed = driver::parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "letterbloom: %s\n%s", driver::printableText(parsed.error).c_str(), driver::usageText());
        return kExitUsage;
    }
    const driver::Options& options = parsed.options;
    if (options.help) {
        std::fputs(driver::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(driver::versionText(), stdout);
        return 0;
    }

    std::vector<driver::Command> commands;
    if (!options.replayPath.empty()) {
        std::string problem;
        if (!driver::loadScriptFile(options.replayPath, commands, problem)) {
            std::fprintf(stderr, "letterbloom: %s\n", problem.c_str());
            return kExitUsage;
        }
    }
    const bool scripted = !options.replayPath.empty() || options.monkeyEvents > 0;

    std::unique_ptr<std::ofstream> traceFile;
    if (!options.tracePath.empty()) {
        traceFile = std::make_unique<std::ofstream>(options.tracePath, std::ios::trunc);
        if (!*traceFile) {
            std::fprintf(stderr, "letterbloom: cannot write the trace %s\n", driver::printableText(options.tracePath).c_str());
            return kExitFailure;
        }
    }

    const driver::FoundResources resources = locateResources();
    if (!resources.folder) {
        reportMissingResources(resources, !options.headless && !scripted);
        return kExitFailure;
    }
    // The game's own log lines are for the trace and for whoever asks to see them.
    setLogToStderr(options.verbose);
    FileUtils::getInstance().setResourceRoot(*resources.folder);
    // Silent for this run only: the music and sound settings in the store are not touched.
    if (options.mute) AudioEngine::getInstance().setBackend(std::make_unique<driver::SilentAudioBackend>());
    KeyValueStore::getInstance().setDataDirectory(
        options.dataDirectory.empty() ? KeyValueStore::defaultDataDirectory() : options.dataDirectory);
    if (options.seed) seedArc4random(*options.seed);
    // A scripted run must not start the desktop's browser or mailer: the trace shows the call.
    const DesktopPlatformSide::Opener opener =
        scripted ? DesktopPlatformSide::Opener([](const std::string&) { return true; }) : DesktopPlatformSide::openWithSdl;
    DesktopPlatformSide(configuredLink(links::kMailAddress), opener).registerWith(PlatformBridge::getInstance());

    // Headless runs are for machines without a screen, which seldom have a sound card either.
    if (options.headless || options.noDraw) setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopHost::Options hostOptions;
    hostOptions.width = options.windowWidth;
    hostOptions.height = options.windowHeight;
    hostOptions.headless = options.headless;
    hostOptions.scripted = scripted;
    // Children's programs open on the whole screen; scripted runs keep their window size.
    hostOptions.fullscreen = options.fullscreen.value_or(!scripted) && !options.headless;
    hostOptions.drawing = !options.noDraw;
    // The splash's pictures are decoded on other threads while this one opens the window and
    // the GL context. Video started early for the desktop's size is the host's from then on.
    const bool videoStartedEarly = hostOptions.drawing && hostOptions.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (hostOptions.drawing) {
        const Size frame = expectedFrame(hostOptions);
        if (frame.width > 0 && frame.height > 0) AppShell::prepareLaunchPictures(frame);
    }
    DesktopHost host(hostOptions);
    if (videoStartedEarly) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!host.isOpen()) {
        std::fprintf(stderr, "letterbloom: no window or GL context could be opened%s\n",
                     options.verbose ? " (see the log above)" : "; --verbose tells why");
        return kExitFailure;
    }

    // Scripted runs stamp events with their simulated time, play with the director's clock.
    const driver::ScriptRunner* clockSource = nullptr;
    driver::Trace trace(traceFile.get(), [&clockSource] {
        return clockSource ? clockSource->simulatedSeconds() : Director::getInstance().getTotalTime();
    });
    driver::ScriptRunner runner(host, trace);
    if (scripted) clockSource = &runner;
    trace.install();
    log("Resources from %s", resources.folder->c_str());
    host.setBackHandler([&] { goBack(trace); });

    AppShell app;
    if (!host.launch(app)) {
        std::fprintf(stderr, "letterbloom: the game did not launch\n");
        return kExitFailure;
    }
    if (!options.startClass.empty()) {
        Scene* start = sceneForClassName(options.startClass);
        if (!start) {
            std::fprintf(stderr, "letterbloom: there is no scene called %s\n", driver::printableText(options.startClass).c_str());
            return kExitUsage;
        }
        Director::getInstance().replaceScene(start);
    }

    int status = 0;
    if (options.monkeyEvents > 0) {
        const std::uint64_t seed = options.seed.value_or(1);
        std::set<std::string> visited;
        bool healthy = true;
        driver::Monkey monkey(options.monkeyEvents, seed, VisibleRect::getVisibleRect());
        runner.play([&] { return monkey.next(); }, [&] {
            visited.insert(trace.currentSceneName());
            healthy = gameIsHealthy(host);
            return healthy;
        });
        std::printf("monkey: %ld events, seed %llu, %ld frames (%.1f s simulated), %zu scenes visited:",
                    options.monkeyEvents, static_cast<unsigned long long>(seed), runner.framesRun(),
                    runner.simulatedSeconds(), visited.size());
        for (const std::string& name : visited) std::printf(" %s", name.c_str());
        std::printf("\nmonkey: %s\n", healthy ? "the game stayed healthy" : "the game stopped showing a scene");
        status = healthy ? 0 : kExitFailure;
    } else if (scripted) {
        runner.run(commands);
    } else {
        host.runRealTime();
    }
    trace.uninstall();
    return status;
}
