/*
 * Formats a message, strips trailing line breaks and hands the line to stderr, then to the
 * listener; the setters change the file-wide state that decides both.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace sprig {

namespace {
LogListener g_listener;
bool g_toStderr = true;
}  // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer messages are cut at 2047 bytes and still terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_listener) g_listener(line);
}

void setLogListener(LogListener listener) { g_listener = std::move(listener); }
void setLogToStderr(bool enabled) { g_toStderr = enabled; }

}  // namespace sprig
