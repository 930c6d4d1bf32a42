// Any bytes as the text of a settings file: the reader returns the values or says why it cannot,
// without a memory fault or undefined behaviour, and every value it returns reads as each type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (sprig::setLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    int skipped = 0;
    const auto values = sprig::KeyValueStore::parseSettingsText(text, reason, skipped);
    if (!values) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& [key, value] : *values) {
        (void)value.asString();
        (void)value.asInt();
        (void)value.asBool();
    }
    return 0;
}
