#pragma once
// Plays script commands on the desktop host with fixed 1/60 s frames and counts the simulated
// time the trace is stamped with. A command is played as steps (touches, runs of frames, the
// rest as they are), so that a host whose loop belongs to someone else (a browser page) can play
// the same script a few frames at a time.
#include <optional>
#include <vector>

#include "Script.h"
#include "engine/input/Touch.h"

namespace sprig {
class DesktopHost;
}

namespace driver {

class Trace;

class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    ScriptRunner(sprig::DesktopHost& host, Trace& trace) : host_(host), trace_(trace) {}

    // Runs commands from `next` (an optional<Command> each call, empty at the end) until the end,
    // a quit command or a closed window. `afterEach` may stop the run early by returning false.
    template <class Next, class Check>
    void play(Next next, Check afterEach) {
        while (const std::optional<Command> command = next()) {
            for (const Step& step : stepsOf(*command)) {
                if (!perform(step, step.frames)) return;
            }
            if (!afterEach()) return;
        }
    }
    void run(const std::vector<Command>& commands) {
        auto at = commands.begin();
        play([&]() -> std::optional<Command> { return at == commands.end() ? std::nullopt : std::optional(*at++); },
             [] { return true; });
    }

    // The same run, resumable: start() takes the commands, and each resume() plays on until
    // `frameBudget` frames have run or the script has ended. False once it has ended.
    void start(std::vector<Command> commands);
    bool resume(long frameBudget);

    void advanceFrames(long count);
    double simulatedSeconds() const { return frames_ * kFrameSeconds; }
    long framesRun() const { return frames_; }

private:
    struct Step {
        enum class Kind { Touch, Key, Frames, Other };
        Kind kind;
        sprig::TouchPhase phase = sprig::TouchPhase::Began;
        bool keyDown = false;  // Key: pressed, or let go
        std::string key{};     // Key: its name in the script
        int finger = 0;
        double x = 0, y = 0;
        long frames = 0;
        const Command* command = nullptr;  // Other: the command played as it is
    };
    static std::vector<Step> stepsOf(const Command& command);
    // Plays a step; a run of frames plays `frames` of them. False when the run should end.
    bool perform(const Step& step, long frames);
    bool performOther(const Command& command);

    sprig::DesktopHost& host_;
    Trace& trace_;
    long frames_ = 0;

    std::vector<Command> pending_;
    std::size_t nextCommand_ = 0;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    long framesLeftInStep_ = 0;
    bool ended_ = true;
};

}  // namespace driver
