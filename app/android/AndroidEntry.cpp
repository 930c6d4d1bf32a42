// The two native entry points the Android activity calls. Linked only into the Android package;
// the desktop build compiles them against Android's JNI header so they keep up with the engine.
#include <jni.h>

#include <memory>

#include "AppShell.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {

constexpr const char* kActivityClass = "com/pebblewick/alphabet/Letterbloom";
constexpr const char* kStringArgVoid = "(Ljava/lang/String;)V";

JavaVM* g_vm = nullptr;

// Calls a static void method of the activity with one string, as the game's links do.
void callActivity(const char* method, const std::string& arg) {
    JNIEnv* env = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return;
    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        env->ExceptionClear();
        return;
    }
    jmethodID id = env->GetStaticMethodID(activity, method, kStringArgVoid);
    if (id) {
        jstring text = env->NewStringUTF(arg.c_str());
        env->CallStaticVoidMethod(activity, id, text);
        env->DeleteLocalRef(text);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(activity);
}

// The one application object and the renderer, for the life of the process.
std::unique_ptr<AppShell> g_app;
Renderer g_renderer;

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    PlatformBridge& bridge = PlatformBridge::getInstance();
    for (const char* method : {"openURL", "sendMailUsingMailer"}) {
        bridge.registerStaticMethod(kActivityClass, method, kStringArgVoid,
                                    [method](const std::string& arg) { callActivity(method, arg); });
    }
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_pebblewick_alphabet_LetterbloomRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                      jint height) {
    Director& director = Director::getInstance();
    if (!director.hasFrameSize()) {
        director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        g_renderer.initGL();
        director.setRenderer(&g_renderer);
        g_app = std::make_unique<AppShell>();
        g_app->applicationDidFinishLaunching();
        return;
    }
    // The GL context was lost and made again while the process lived: everything on the GPU is
    // gone, the scene graph is not. No second launch.
    // The activity's own resume tells the application it is back in the foreground.
    g_renderer.reloadGL();
    director.getTextureCache().reloadAllTextures();
}

}  // extern "C"
