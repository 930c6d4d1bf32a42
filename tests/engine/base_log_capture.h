#pragma once
// Collects the engine's log lines during a test, and keeps them off stderr.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace sprig::testing {

class LogCapture {
public:
    LogCapture() {
        setLogToStderr(false);
        setLogListener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogListener(nullptr);
        setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain `fragment`.
    int count(const std::string& fragment) const {
        int found = 0;
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) ++found;
        return found;
    }

    std::vector<std::string> lines;
};

}  // namespace sprig::testing
