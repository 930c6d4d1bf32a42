/*
 * Plays script commands against the host in pieces that a caller can spread over several calls.
 * start() loads the commands; resume() expands one command at a time into small steps, such as
 * touches, key changes and runs of frames, and performs them until the frame budget is used up or
 * the script ends. The position is kept between calls as the next command, the next step and the
 * frames left in that step. A quit request from the host ends the script at the next check.
 */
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
// Rounds to the nearest frame, so a very short time can come out as zero frames. With frames of
// 1/60 s, 0.5 s gives 30.
long framesIn(double seconds) { return std::lround(seconds / ScriptRunner::kFrameSeconds); }

SDL_Scancode scancodeOf(const std::string& key) {
    if (key == "Escape") return SDL_SCANCODE_ESCAPE;
    if (key == "F11") return SDL_SCANCODE_F11;
    if (key == "Left") return SDL_SCANCODE_LEFT;
    if (key == "Right") return SDL_SCANCODE_RIGHT;
    if (key == "Up") return SDL_SCANCODE_UP;
    // Down is what remains: the script parser lets through only the six names in kScriptKeys.
    return SDL_SCANCODE_DOWN;
}
}  // namespace

void ScriptRunner::advanceFrames(long count) {
    // Quit is checked before each frame, so a long wait stops soon after the request instead of
    // running to its end.
    for (long i = 0; i < count && !host_.isQuitRequested(); ++i) {
        host_.pumpEvents();
        host_.frame(static_cast<float>(kFrameSeconds));
        ++frames_;
    }
}

std::vector<ScriptRunner::Step> ScriptRunner::stepsOf(const Command& c) {
    using Kind = Step::Kind;
    const auto touch = [](TouchPhase phase, int finger, double x, double y) {
        Step step{Kind::Touch};
        step.phase = phase;
        step.finger = finger;
        step.x = x;
        step.y = y;
        return step;
    };
    const auto key = [&c](bool down) {
        Step step{Kind::Key};
        step.keyDown = down;
        step.key = c.key;
        return step;
    };
    const auto frames = [](long count) {
        Step step{Kind::Frames};
        step.frames = count;
        return step;
    };
    switch (c.kind) {
    case CommandKind::Wait: return {frames(framesIn(c.seconds))};
    case CommandKind::Frames: return {frames(c.frames)};
    case CommandKind::Down: return {touch(TouchPhase::Began, c.finger, c.x, c.y)};
    case CommandKind::Move: return {touch(TouchPhase::Moved, c.finger, c.x, c.y)};
    case CommandKind::Up: return {touch(TouchPhase::Ended, c.finger, c.x, c.y)};
    case CommandKind::Cancel: return {touch(TouchPhase::Cancelled, c.finger, c.x, c.y)};
    case CommandKind::Tap:
        // The frame between press and release lets the game run once with the finger down; the
        // last frame lets it react to the release before the next command.
        return {touch(TouchPhase::Began, 0, c.x, c.y), frames(1), touch(TouchPhase::Ended, 0, c.x, c.y), frames(1)};
    case CommandKind::Key: return {key(true), frames(1), key(false), frames(1)};  // held a frame, as a quick press is
    case CommandKind::Drag: {
        std::vector<Step> steps{touch(TouchPhase::Began, 0, c.x, c.y), frames(1)};
        // At least one move, so even a drag of 0 seconds reaches its end point before the release.
        // It also keeps the division below from having a zero count.
        const long count = std::max(1L, framesIn(c.seconds));
        for (long i = 1; i <= count; ++i) {
            // Runs from 1/count up to exactly 1. A drag from x 0 to 60 over 6 frames moves to 10,
            // 20 and so on up to 60.
            const double f = static_cast<double>(i) / count;
            steps.push_back(touch(TouchPhase::Moved, 0, c.x + (c.x2 - c.x) * f, c.y + (c.y2 - c.y) * f));
            steps.push_back(frames(1));
        }
        steps.push_back(touch(TouchPhase::Ended, 0, c.x2, c.y2));
        steps.push_back(frames(1));
        return steps;
    }
    default: {
        Step step{Kind::Other};
        // Only a pointer is kept, so the command must outlive the step. resume() passes elements
        // of pending_, which is not changed again until start() replaces it and clears the steps.
        step.command = &c;
        return {step};
    }
    }
}

// `frames` is the share of a Frames step to run now, which may be less than step.frames; other
// kinds ignore it. False means the script is over.
bool ScriptRunner::perform(const Step& step, long frames) {
    switch (step.kind) {
    case Step::Kind::Touch:
        host_.injectTouch(step.phase, step.finger, Vec2(static_cast<float>(step.x), static_cast<float>(step.y)));
        break;
    case Step::Kind::Key: host_.injectKey(scancodeOf(step.key), step.keyDown); break;
    case Step::Kind::Frames: advanceFrames(frames); break;
    case Step::Kind::Other: return performOther(*step.command);
    }
    return !host_.isQuitRequested();
}

bool ScriptRunner::performOther(const Command& c) {
    switch (c.kind) {
    case CommandKind::Tilt: host_.injectTilt(c.x, c.y, c.z); break;
    case CommandKind::Background: host_.enterBackground(); break;
    case CommandKind::Foreground: host_.enterForeground(); break;
    case CommandKind::Screenshot:
        // The trace records a screenshot only when the host reports that it was saved; a failed
        // one does not stop the script.
        if (host_.saveScreenshot(c.path)) trace_.screenshot(c.path);
        break;
    case CommandKind::Dump:
        if (const Scene* scene = Director::getInstance().getRunningScene()) trace_.dump(*scene);
        break;
    case CommandKind::Quit: return false;
    case CommandKind::Resize: host_.resizeWindow(c.width, c.height); break;
    default: break;
    }
    return !host_.isQuitRequested();
}

// --- resumable ---------------------------------------------------------------------------------

void ScriptRunner::start(std::vector<Command> commands) {
    pending_ = std::move(commands);
    nextCommand_ = 0;
    steps_.clear();
    nextStep_ = 0;
    framesLeftInStep_ = 0;
    ended_ = false;
}

// True means that frames are still waiting and the caller should call again with a new budget.
// False means the script has ended, and later calls keep returning false until start().
bool ScriptRunner::resume(long frameBudget) {
    while (!ended_) {
        if (nextStep_ == steps_.size()) {
            if (nextCommand_ == pending_.size()) break;
            steps_ = stepsOf(pending_[nextCommand_++]);
            nextStep_ = 0;
            framesLeftInStep_ = steps_.empty() ? 0 : steps_.front().frames;
            continue;
        }
        const Step& step = steps_[nextStep_];
        if (step.kind == Step::Kind::Frames) {
            // Only frames use up the budget. Touches, keys and other steps that follow the last
            // paid frame are still performed in the same call.
            if (frameBudget <= 0) return true;
            // A wait of 100 frames with a budget of 30 per call is played as 30, 30, 30 and 10;
            // the 20 left over in the fourth call go to the steps after it.
            const long now = std::min(frameBudget, framesLeftInStep_);
            if (!perform(step, now)) break;
            frameBudget -= now;
            framesLeftInStep_ -= now;
            if (framesLeftInStep_ > 0) continue;
        } else if (!perform(step, 0)) {
            break;
        }
        // The count has to be reloaded for each new step, as it still holds what the previous one
        // left.
        if (++nextStep_ < steps_.size()) framesLeftInStep_ = steps_[nextStep_].frames;
    }
    // Reached when the commands run out, on a quit command and on a quit request alike.
    ended_ = true;
    return false;
}

}  // namespace driver
