/*
 * Keeps a pointer to the most recently constructed application object, which getInstance hands
 * out.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace sprig {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // A replaced object destroyed late must leave its successor registered.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace sprig
