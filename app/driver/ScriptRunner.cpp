#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "Trace.h"
#include "engine/platform/DesktopHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace driver {
namespace {
long framesIn(double seconds) { return std::lround(seconds / ScriptRunner::kFrameSeconds); }

SDL_Scancode scancodeOf(const std::string& key) {
    if (key == "Escape") return SDL_SCANCODE_ESCAPE;
    if (key == "F11") return SDL_SCANCODE_F11;
    if (key == "Left") return SDL_SCANCODE_LEFT;
    if (key == "Right") return SDL_SCANCODE_RIGHT;
    if (key == "Up") return SDL_SCANCODE_UP;
    return SDL_SCANCODE_DOWN;
}
}  // namespace

void ScriptRunner::advanceFrames(long count) {
    for (long i = 0; i < count && !host_.isQuitRequested(); ++i) {
        host_.pumpEvents();
        host_.frame(static_cast<float>(kFrameSeconds));
        ++frames_;
    }
}

void ScriptRunner::touch(TouchPhase phase, int finger, double x, double y) {
    host_.injectTouch(phase, finger, Vec2(static_cast<float>(x), static_cast<float>(y)));
}

bool ScriptRunner::execute(const Command& c) {
    switch (c.kind) {
    case CommandKind::Wait: advanceFrames(framesIn(c.seconds)); break;
    case CommandKind::Frames: advanceFrames(c.frames); break;
    case CommandKind::Down: touch(TouchPhase::Began, c.finger, c.x, c.y); break;
    case CommandKind::Move: touch(TouchPhase::Moved, c.finger, c.x, c.y); break;
    case CommandKind::Up: touch(TouchPhase::Ended, c.finger, c.x, c.y); break;
    case CommandKind::Cancel: touch(TouchPhase::Cancelled, c.finger, c.x, c.y); break;
    case CommandKind::Tap:
        touch(TouchPhase::Began, 0, c.x, c.y);
        advanceFrames(1);
        touch(TouchPhase::Ended, 0, c.x, c.y);
        advanceFrames(1);
        break;
    case CommandKind::Drag: {
        touch(TouchPhase::Began, 0, c.x, c.y);
        advanceFrames(1);
        const long steps = std::max(1L, framesIn(c.seconds));
        for (long i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            touch(TouchPhase::Moved, 0, c.x + (c.x2 - c.x) * f, c.y + (c.y2 - c.y) * f);
            advanceFrames(1);
        }
        touch(TouchPhase::Ended, 0, c.x2, c.y2);
        advanceFrames(1);
        break;
    }
    case CommandKind::Tilt: host_.injectTilt(c.x, c.y, c.z); break;
    case CommandKind::Background: host_.enterBackground(); break;
    case CommandKind::Foreground: host_.enterForeground(); break;
    case CommandKind::Screenshot:
        if (host_.saveScreenshot(c.path)) trace_.screenshot(c.path);
        break;
    case CommandKind::Dump:
        if (const Scene* scene = Director::getInstance().getRunningScene()) trace_.dump(*scene);
        break;
    case CommandKind::Quit: return false;
    case CommandKind::Key:
        // Held for one frame, as a quick press is.
        host_.injectKey(scancodeOf(c.key), true);
        advanceFrames(1);
        host_.injectKey(scancodeOf(c.key), false);
        advanceFrames(1);
        break;
    case CommandKind::Resize: host_.resizeWindow(c.width, c.height); break;
    }
    return !host_.isQuitRequested();
}

}  // namespace driver
