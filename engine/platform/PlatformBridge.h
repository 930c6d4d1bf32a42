#pragma once
// Calls from the game into the platform side: static methods found by class, name and signature.
// Whatever serves a method (an Android activity, the desktop side, a test) registers it here. A
// look-up can fail, and the caller then simply does nothing.
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace sprig {

using PlatformMethod = std::function<void(const std::string& arg)>;

// A method found by a look-up.
struct PlatformMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;

    // Hands `arg` to the method and returns at once. An info no look-up has filled does nothing.
    void callStaticVoidMethod(const std::string& arg) const {
        if (call) call(arg);
    }

    PlatformMethod call;
};

class PlatformBridge {
public:
    using CallListener = std::function<void(const std::string& method, const std::string& arg)>;

    static PlatformBridge& getInstance();
    // Forgets every method and the listener: for tests.
    static void reset();

    // A second registration under the same key replaces the first.
    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, PlatformMethod method);
    // Fills `out` and returns true when the method is registered; otherwise leaves `out` as it is.
    bool getStaticMethodInfo(PlatformMethodInfo& out, const std::string& className,
                             const std::string& methodName, const std::string& signature) const;

    // Told of every call made through an info, before the method runs.
    void setCallListener(CallListener listener) { listener_ = std::move(listener); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    PlatformBridge() = default;

    std::map<Key, PlatformMethod> methods_;
    CallListener listener_;
};

}  // namespace sprig
