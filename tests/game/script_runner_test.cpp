// A script played in pieces, as a browser page plays it a few frames per animation frame, leaves
// the same trace as one run straight through: the same touches at the same frames, whatever the
// pieces' size and wherever they split a wait, a tap or a drag.
#include <sstream>

#include "AppShell.h"
#include "GameTest.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "driver/Trace.h"
#include "engine/base/Random.h"
#include "engine/platform/DesktopHost.h"

using namespace sprig;

namespace {

const char* const kTour =
    "wait 5\n"
    "tap 240 160\n"
    "wait 1\n"
    "tap 122 207\n"
    "frames 3\n"
    "drag 240 160 300 200 0.3\n"
    "down 1 100 100\n"
    "tilt 0.3 0 -1\n"
    "frames 2\n"
    "up 1 100 100\n"
    "background\n"
    "wait 0.5\n"
    "foreground\n"
    "wait 0\n"
    "wait 2\n"
    "tap 453 27\n"
    "wait 1\n";

class ScriptRunnerTest : public game_testing::GameTest {
protected:
    // The trace of the tour: straight through when `piece` is 0, else `piece` frames at a time.
    std::string play(long piece) {
        startGame(240, 160);
        seedArc4random(7);  // the menus' tunes
        const auto window = game_testing::headlessWindow(240, 160);
        DesktopHost& host = *window;
        EXPECT_TRUE(host.isOpen()) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";

        std::ostringstream out;
        const driver::ScriptRunner* clock = nullptr;
        driver::Trace trace(&out, [&clock] { return clock->simulatedSeconds(); });
        driver::ScriptRunner runner(host, trace);
        clock = &runner;
        trace.install();
        AppShell app;
        EXPECT_TRUE(host.launch(app));

        std::istringstream text(kTour);
        const driver::ParsedScript script = driver::parseScript(text);
        EXPECT_FALSE(script.error);
        if (piece == 0) {
            runner.run(script.commands);
        } else {
            runner.start(script.commands);
            while (runner.resume(piece)) {
            }
        }
        trace.uninstall();
        unseedArc4random();
        Director::reset();  // the scene and its textures go while their GL context lives
        return out.str();
    }
};

TEST_F(ScriptRunnerTest, PlayedInPiecesTheScriptLeavesTheSameTraceAsStraightThrough) {
    const std::string whole = play(0);
    EXPECT_NE(whole.find("\"name\":\"Ball\""), std::string::npos) << whole;
    EXPECT_NE(whole.find("\"name\":\"Car\""), std::string::npos) << whole;
    for (const long piece : {1L, 4L, 7L, 1000L}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(play(piece), whole);
    }
}

}  // namespace
