// Any bytes given to the property-list reader: it must return (a value or null) without a memory
// fault, undefined behaviour or unbounded recursion, and whatever it returns must be walkable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/Plist.h"

namespace {

// Touches every value the way a sheet loader would, so a malformed result shows up here.
std::size_t walk(const sprig::Value& value) {
    std::size_t seen = 1;
    switch (value.type()) {
        case sprig::Value::Type::Dict:
            for (const auto& [key, item] : value.asDict()) seen += key.size() + walk(item);
            break;
        case sprig::Value::Type::Array:
            for (const sprig::Value& item : value.asArray()) seen += walk(item);
            break;
        default:
            seen += value.asString().size();
            sprig::rectFromString(value.asString());
            sprig::pointFromString(value.asString());
            break;
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (sprig::setLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sprig::Value value = sprig::parsePlist(text, "fuzz.plist");
    walk(value);
    return 0;
}
