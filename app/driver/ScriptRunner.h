#pragma once
// Plays script commands on the desktop host with fixed 1/60 s frames and counts the simulated
// time the trace is stamped with.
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
            if (!execute(*command) || !afterEach()) return;
        }
    }
    void run(const std::vector<Command>& commands) {
        auto at = commands.begin();
        play([&]() -> std::optional<Command> { return at == commands.end() ? std::nullopt : std::optional(*at++); },
             [] { return true; });
    }

    void advanceFrames(long count);
    double simulatedSeconds() const { return frames_ * kFrameSeconds; }
    long framesRun() const { return frames_; }

private:
    // False when the run should end.
    bool execute(const Command& command);
    void touch(sprig::TouchPhase phase, int finger, double x, double y);

    sprig::DesktopHost& host_;
    Trace& trace_;
    long frames_ = 0;
};

}  // namespace driver
