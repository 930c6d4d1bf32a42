// Any bytes as the text of a settings file: the reader returns every entry it can read and says
// what is wrong with the rest, without a memory fault or undefined behaviour, and every value it
// returns reads as each type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (sprig::setLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sprig::SettingsText contents = sprig::readSettingsText(text);
    if (!contents.dropped.empty() && contents.damage.empty()) std::abort();  // a dropped entry is damage
    for (const auto& [key, value] : contents.values) {
        (void)value.asString();
        (void)value.asInt();
        (void)value.asBool();
    }
    return 0;
}
