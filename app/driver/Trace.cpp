/*
 * Turns engine callbacks into JSON lines. Each listener passes emit an event name and a small
 * function that fills in the fields; emit writes the time and name first, then runs that function
 * before returning, so capturing the callback's arguments by reference is enough. The listeners
 * hold this object's address, so they must be removed before it goes away.
 */
#include "Trace.h"

#include <cmath>

#include "SceneDump.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace driver {
namespace {

// Numbers and booleans keep their JSON type; any other type is written as the string asString()
// gives.
std::string storedValueJson(const Value& value) {
    switch (value.type()) {
    case Value::Type::Bool: return value.asBool() ? "true" : "false";
    case Value::Type::Integer: return jsonNumber(value.asInt());
    case Value::Type::Real: return jsonNumber(value.asDouble());
    default: return jsonString(value.asString());
    }
}

}  // namespace

// The clock is only stored here and first called when an event is written, so it may refer to a
// runner built after the trace.
Trace::Trace(std::ostream* out, std::function<double()> clock) : out_(out), clock_(std::move(clock)) {}

Trace::~Trace() { uninstall(); }

void Trace::emit(const std::string& ev, const std::function<void(JsonObject&)>& fields) {
    if (!out_) return;
    JsonObject o;
    // Rounded to whole milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    o.field("t", std::round(clock_() * 1000) / 1000).field("ev", ev);
    if (fields) fields(o);
    *out_ << o.str() << '\n';
    out_->flush();  // a run that crashes still leaves what led up to it
}

void Trace::install() {
    installed_ = true;
    setLogListener([this](const std::string& line) { emit("log", [&](JsonObject& o) { o.field("text", line); }); });
    KeyValueStore::getInstance().setStoreListener([this](const std::string& key, const Value& value) {
        emit("store", [&](JsonObject& o) { o.field("key", key).raw("value", storedValueJson(value)); });
    });
    AudioEngine::getInstance().setListener([this](const AudioEvent& event) {
        emit(event.isMusic() ? "music" : "effect", [&](JsonObject& o) {
            o.field("op", event.opName());
            if (event.op == AudioOp::MusicPlay) o.field("path", event.path).field("loop", event.loop);
            if (event.op == AudioOp::EffectPlay) o.field("path", event.path);
        });
    });
    PlatformBridge::getInstance().setCallListener([this](const std::string& method, const std::string& arg) {
        emit("platform", [&](JsonObject& o) { o.field("method", method).field("arg", arg); });
    });
    Director::getInstance().setSceneListener([this](Scene& scene) {
        // Set before emit, which returns early without a stream, so currentSceneName() stays
        // current in untraced runs too.
        sceneName_ = sceneClassName(scene);
        emit("scene", [&](JsonObject& o) { o.field("name", sceneName_); });
    });
}

void Trace::uninstall() {
    // Makes a second call harmless, as when the destructor follows an explicit uninstall, and
    // keeps a trace that was never installed from clearing another's listeners.
    if (!installed_) return;
    installed_ = false;
    setLogListener(nullptr);
    KeyValueStore::getInstance().setStoreListener(nullptr);
    AudioEngine::getInstance().setListener(nullptr);
    PlatformBridge::getInstance().setCallListener(nullptr);
    Director::getInstance().setSceneListener(nullptr);
}

void Trace::screenshot(const std::string& path) {
    emit("screenshot", [&](JsonObject& o) { o.field("path", path); });
}

void Trace::dump(const Node& root) {
    // The tree is already JSON, so it goes in raw rather than as a quoted string.
    emit("dump", [&](JsonObject& o) { o.raw("tree", dumpNodeTree(root)); });
}

}  // namespace driver
