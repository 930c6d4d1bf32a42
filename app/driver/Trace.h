#pragma once
// The trace of a scripted run: every observable event as one JSON object a line, stamped with
// the simulated time. Installing it hooks the engine's log, store, audio, bridge and scene
// changes; with no output stream it records nothing but still reports scene changes.
#include <functional>
#include <ostream>
#include <string>

#include "Json.h"

namespace sprig {
class Node;
}

namespace driver {

class Trace {
public:
    // `out` may be null; `clock` gives the simulated seconds since launch.
    Trace(std::ostream* out, std::function<double()> clock);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void install();
    void uninstall();

    void screenshot(const std::string& path);
    void dump(const sprig::Node& root);
    const std::string& currentSceneName() const { return sceneName_; }

private:
    void emit(const std::string& ev, const std::function<void(JsonObject&)>& fields);

    std::ostream* out_;
    std::function<double()> clock_;
    std::string sceneName_;
    bool installed_ = false;
};

}  // namespace driver
