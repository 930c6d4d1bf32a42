/*
 * Keeps a table of callables keyed by class, method and signature, and fills infos whose call
 * tells the listener first and then runs the method.
 */
#include "engine/platform/PlatformBridge.h"

namespace sprig {

PlatformBridge& PlatformBridge::getInstance() {
    static PlatformBridge instance;
    return instance;
}

// Assigns over the one instance, so the pointer held by infos filled earlier stays valid; they
// still run their own copy of the method.
void PlatformBridge::reset() { getInstance() = PlatformBridge(); }

void PlatformBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, PlatformMethod method) {
    methods_[Key{className, methodName, signature}] = std::move(method);
}

bool PlatformBridge::getStaticMethodInfo(PlatformMethodInfo& out, const std::string& className,
                                         const std::string& methodName, const std::string& signature) const {
    const auto found = methods_.find(Key{className, methodName, signature});
    // A key registered with an empty function counts as not found.
    if (found == methods_.end() || !found->second) return false;
    out.className = className;
    out.methodName = methodName;
    out.signature = signature;
    // The listener is read when the call happens, so one set after the look-up still hears it.
    out.call = [this, methodName, method = found->second](const std::string& arg) {
        if (listener_) listener_(methodName, arg);
        method(arg);
    };
    return true;
}

}  // namespace sprig
