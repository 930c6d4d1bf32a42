// Any bytes as a replay script: the parser returns commands or one error naming a line, without
// a memory fault or undefined behaviour; every command it returns is one a run can carry out in
// bounded time, and the error prints as plain text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "driver/PrintableText.h"
#include "driver/Script.h"

namespace {

constexpr double kDay = 24 * 60 * 60;

bool finite(const driver::Command& c) {
    return std::isfinite(c.seconds) && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.x2) &&
           std::isfinite(c.y2) && std::isfinite(c.z);
}

bool printable(const std::string& text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const driver::ParsedScript script = driver::parseScript(in);
    if (script.error) {
        if (script.error->line < 1 || !printable(driver::printableText(script.error->message))) std::abort();
        return 0;
    }
    for (const driver::Command& c : script.commands) {
        if (!finite(c) || c.seconds < 0 || c.seconds > kDay || c.frames < 0 || c.frames > kDay * 60) std::abort();
        if (c.finger < 0 || c.finger > 9 || c.line < 1) std::abort();
    }
    return 0;
}
