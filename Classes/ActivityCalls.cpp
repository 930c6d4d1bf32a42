/*
 * Looks up a static method taking one string and returning nothing on the activity class, then
 * calls it; a failed lookup returns before `info` is used.
 */
#include "ActivityCalls.h"

#include "engine/platform/PlatformBridge.h"

namespace {
const char* const kActivityClass = "com/pebblewick/alphabet/Letterbloom";
const char* const kStringArgVoid = "(Ljava/lang/String;)V";
}  // namespace

void callActivityStringMethod(const char* method, const std::string& argument) {
    sprig::PlatformMethodInfo info;
    if (!sprig::PlatformBridge::getInstance().getStaticMethodInfo(info, kActivityClass, method, kStringArgVoid))
        return;
    info.callStaticVoidMethod(argument);
}
