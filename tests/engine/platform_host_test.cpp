// The desktop host, headless: window and context, one launch, stepped frames, losing and
// regaining the foreground, screenshots and a re-created GL context.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base_log_capture.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {

// Counts its frames and remembers each dt.
class TickLayer : public Layer {
public:
    // The new layer goes to the autorelease pool, so it lives on only if something else keeps it.
    // Here that is the scene, through addChild. Code that holds the returned pointer does not own
    // the layer.
    static TickLayer* create() {
        auto* layer = new TickLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Updates are asked for when the layer enters a running scene, so a layer that is never
    // entered records no steps.
    void onEnter() override {
        Layer::onEnter();
        scheduleUpdate();
    }
    // The dt is stored before the hook runs, so onStep receives a step number that starts at 1 and
    // can already find its own dt at the end of steps.
    void update(float dt) override {
        steps.push_back(dt);
        if (onStep) onStep(steps.size());
    }
    std::vector<float> steps;
    // Optional hook. It is empty unless a test sets it, hence the check before the call.
    std::function<void(std::size_t)> onStep;
};

// Records its callbacks as the game's application object would see them. Like the game, it
// stops and starts the frame loop itself.
class RecordingApp : public Application {
public:
    // The backdrop is added before the tick layer and covers the whole view in one known colour,
    // so that a test can check screenshot pixels. Scene and layer are built here, so layer stays
    // null until the host has launched the application.
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        Scene* scene = Scene::create();
        if (withBackdrop) scene->addChild(LayerColor::create({200, 40, 30, 255}));
        layer = TickLayer::create();
        scene->addChild(layer);
        Director::getInstance().runWithScene(scene);
        return true;
    }
    // The host only reports the change; the frame loop stops because of this call. The tests read
    // isAnimating() afterwards to see that it got through.
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance().startAnimation();
    }
    // The casts cut off the fraction, so a visible size of 480 x 205.71 is recorded as "visible
    // 480x205". Expected strings must be rounded down in the same way.
    void applicationDidChangeVisibleArea() override {
        const Size visible = Director::getInstance().getVisibleSize();
        calls.push_back("visible " + std::to_string(int(visible.width)) + "x" + std::to_string(int(visible.height)));
    }

    bool withBackdrop = false;
    std::vector<std::string> calls;
    // Not owned: the running scene keeps the layer alive, so the pointer is good only as long as
    // that scene is.
    TickLayer* layer = nullptr;
};

using Calls = std::vector<std::string>;
// A fixed dt handed to host.frame(), so the recorded steps can be compared exactly and don't
// depend on the clock.
constexpr float kStep = 1.0f / 60;

DesktopHost::Options headless(int width = 960, int height = 640) {
    DesktopHost::Options options;
    options.width = width;
    options.height = height;
    options.headless = true;
    return options;
}

// The event is only queued; the host sees it at its next pumpEvents(). The window id is filled in
// because a window event belongs to one window, and a zero id would match none.
void pushWindowEvent(DesktopHost& host, SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(host.getWindow());
    SDL_PushEvent(&event);
}

// Queues a press without a release. Both the scancode and the matching key symbol are set, as on a
// real key event, so it doesn't matter which of them a reader looks at.
void pushKey(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

// The name is appended directly to the folder, so the folder has to end in a slash, as the
// fallback does.
std::string tempPath(const std::string& name) {
    return (::testing::TempDir().empty() ? std::string("/tmp/") : ::testing::TempDir()) + name;
}

// The colour at a pixel of a PNG, or all zero when the file cannot be read.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
// Pixels lie row by row, four bytes each. In a 320 x 240 picture (319, 239) starts at byte (239 *
// 320 + 319) * 4 = 307196, and its alpha at 307199 is the last byte. Only the end of the buffer is
// checked: an x at or beyond the width would read from the next row. An unread image has no pixels
// and gives all zeros.
Rgba pixelAt(const PngImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    if (at + 3 >= image.pixels.size()) return {};
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// The Director is shared by the whole process, so it is reset on both sides of each test and no
// scene, frame count or renderer carries over. A test's local host and application are already
// destroyed when TearDown runs, the application first, as it is declared after the host.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
};

TEST_F(DesktopHostTest, OpensHeadlessGivesTheDirectorItsFrameAndLaunchesOnce) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    Director& director = Director::getInstance();
    EXPECT_EQ(director.getFrameSize().width, 960);
    EXPECT_EQ(director.getFrameSize().height, 640);
    EXPECT_EQ(director.getRenderer(), &host.getRenderer());

    // Constructing the object is enough to register it as the instance; launch() is not needed for
    // that.
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(host.launch(app));
    // The capture starts after the successful launch, so the one line counted comes from the
    // refused second call. The calls list then shows that the application was not started again.
    sprig::testing::LogCapture logs;
    EXPECT_FALSE(host.launch(app));
    EXPECT_EQ(logs.count("launched already"), 1);
    EXPECT_EQ(app.calls, Calls({"launch"}));

    host.pumpEvents();
    for (int i = 0; i < 3; ++i) host.frame(kStep);
    EXPECT_EQ(director.getFrameCount(), 3u);
    // The very first step is empty, as after every start of the loop.
    EXPECT_EQ(app.layer->steps, std::vector<float>({0, kStep, kStep}));

    // Closing must also take the renderer away from the Director, which would otherwise keep a
    // pointer to one that is gone.
    host.close();
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(director.getRenderer(), nullptr);
    host.frame(kStep);  // closed: nothing happens
    EXPECT_EQ(director.getFrameCount(), 3u);
}

TEST_F(DesktopHostTest, TheApplicationObjectIsOnePerProcessAndCanBeMadeAfresh) {
    {
        // The inner scope ends the first object's life before the second is made. Its destructor
        // has to clear the instance, or getInstance() would return a dangling pointer.
        RecordingApp first;
        EXPECT_EQ(Application::getInstance(), &first);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    RecordingApp second;
    EXPECT_EQ(Application::getInstance(), &second);
}

TEST_F(DesktopHostTest, BackgroundAndForegroundCallTheApplicationInOrderAndRestartWithAnEmptyStep) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    host.frame(kStep);
    host.frame(kStep);
    Director& director = Director::getInstance();

    host.enterBackground();
    host.enterBackground();  // already there: not told twice
    EXPECT_TRUE(host.isInBackground());
    EXPECT_FALSE(director.isAnimating());
    // Two frames have run by now. The next host.frame() comes while the loop is stopped and must
    // not add a third, nor a dt to the layer's steps.
    const auto framesBefore = director.getFrameCount();
    host.frame(kStep);
    EXPECT_EQ(director.getFrameCount(), framesBefore);

    host.enterForeground();
    host.enterForeground();
    EXPECT_TRUE(director.isAnimating());
    host.frame(kStep);
    host.frame(kStep);
    EXPECT_EQ(app.calls, Calls({"launch", "background", "foreground"}));
    // Two frames before the pause and two after it. The third entry is 0 because the loop started
    // again, so time spent in the background never reaches the game as one long step.
    EXPECT_EQ(app.layer->steps, std::vector<float>({0, kStep, 0, kStep}));
}

TEST_F(DesktopHostTest, MinimisingAndFocusMapToBackgroundAndForeground) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    host.pumpEvents();  // whatever the window said on opening

    const struct {
        SDL_WindowEventID away, back;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
    for (const auto& c : cases) {
        // Drops "launch" and the previous pair's calls, so each pair is compared on its own.
        app.calls.clear();
        pushWindowEvent(host, c.away);
        host.pumpEvents();
        EXPECT_TRUE(host.isInBackground());
        pushWindowEvent(host, c.back);
        host.pumpEvents();
        EXPECT_FALSE(host.isInBackground());
        EXPECT_EQ(app.calls, Calls({"background", "foreground"}));
    }

    // Minimised and then unfocused is still one stay in the background.
    app.calls.clear();
    // All four events wait in the queue and are handled by a single pump. Two ways of leaving and
    // two of coming back must add up to one call each. The list doesn't show which of the two
    // return events ended the stay.
    pushWindowEvent(host, SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(host, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(host, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(host, SDL_WINDOWEVENT_FOCUS_GAINED);
    host.pumpEvents();
    EXPECT_EQ(app.calls, Calls({"background", "foreground"}));
}

TEST_F(DesktopHostTest, AScriptedRunIgnoresTheDesktopsInputAndWindowButStillQuits) {
    DesktopHost::Options options = headless();
    // Must be set before the host is constructed, as the options are passed to its constructor.
    options.scripted = true;
    DesktopHost host(options);
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    int backs = 0;
    host.setBackHandler([&backs] { ++backs; });
    pushWindowEvent(host, SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(host, SDL_WINDOWEVENT_FOCUS_LOST);
    pushKey(SDL_SCANCODE_ESCAPE);
    // Stands for a real mouse click, which would otherwise count as a finger. fingersDown()
    // staying at 0 shows that it was dropped.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    host.pumpEvents();
    EXPECT_FALSE(host.isInBackground());
    EXPECT_EQ(app.calls, Calls({"launch"}));
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(host.getInput().fingersDown(), 0u);

    // The script's own touches and keys still arrive, the keys by the keyboard's path.
    host.injectTouch(TouchPhase::Began, 0, {240, 160});
    EXPECT_EQ(host.getInput().fingersDown(), 1u);
    // Press and release together make one step back. The count also proves that the Escape queued
    // earlier was not merely delayed.
    host.injectKey(SDL_SCANCODE_ESCAPE, true);
    host.injectKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_EQ(backs, 1);
    host.injectKey(SDL_SCANCODE_RIGHT, true);  // a held arrow tilts: a reading with the frame
    host.getInput().flushFrame();
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().queuedEventCount(), 2u);  // the finger and the reading

    // Quitting is the one desktop event still obeyed, so a scripted run can be ended from outside.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host.pumpEvents();
    EXPECT_TRUE(host.isQuitRequested());
}

TEST_F(DesktopHostTest, NothingGoesToTheBackgroundBeforeLaunch) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    // Without a launched application there is nobody to tell, so the request leaves the state as
    // it was.
    host.enterBackground();
    EXPECT_FALSE(host.isInBackground());
}

TEST_F(DesktopHostTest, EscapeGoesBackAndClosingTheWindowAsksToQuit) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    int backs = 0;
    host.setBackHandler([&backs] { ++backs; });
    // No application is launched here: the back handler and the quit request belong to the host
    // alone.
    pushKey(SDL_SCANCODE_ESCAPE);
    host.pumpEvents();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(host.isQuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host.pumpEvents();
    EXPECT_TRUE(host.isQuitRequested());
    host.runRealTime();  // returns at once
}

TEST_F(DesktopHostTest, RealTimeFramesRunUntilQuitWithStallsClamped) {
    DesktopHost host(headless(240, 160));
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    // The game asks to stop after a few frames; the second one stalls.
    app.layer->onStep = [&host](std::size_t step) {
        // The delay happens inside the second update, so it shows in the third dt. The 150 ms are
        // cut to 1/15 s, about 67 ms, which is why steps[2] is compared with an exact value while
        // its neighbours only get bounds.
        if (step == 2) SDL_Delay(150);
        // Quitting from within the fourth update lets that frame finish and starts no fifth, so
        // exactly four steps are expected.
        if (step == 4) host.requestQuit();
    };
    host.runRealTime();
    const std::vector<float>& steps = app.layer->steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], 0);
    EXPECT_GT(steps[1], 0);
    EXPECT_FLOAT_EQ(steps[2], 1.0f / 15);
    EXPECT_GT(steps[3], 0);
    EXPECT_LE(steps[3], 1.0f / 15);
}

TEST_F(DesktopHostTest, AResizedWindowGetsTheNoBorderPolicyAtItsNewSize) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    // The size is changed through SDL directly, so the host learns of it only from the events it
    // pumps next.
    SDL_SetWindowSize(host.getWindow(), 1136, 640);
    host.pumpEvents();
    Director& director = Director::getInstance();
    EXPECT_EQ(director.getFrameSize().width, 1136);
    EXPECT_EQ(director.getFrameSize().height, 640);
    EXPECT_FLOAT_EQ(director.getVisibleSize().width, 480);
    // The larger of the two scales wins, so the view is filled and the excess cut off. With a 480
    // x 320 design, 1136 / 480 = 2.367 beats 640 / 320 = 2. The full width of 480 stays visible,
    // but only 640 / 2.367 = 270.4 of the height.
    EXPECT_NEAR(director.getVisibleSize().height, 480 * 640.0f / 1136, 1e-3);
}

TEST_F(DesktopHostTest, EachNewWindowShapeIsToldToTheApplicationOnceAndShowsAtItsSize) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    app.withBackdrop = true;
    ASSERT_TRUE(host.launch(app));
    host.resizeWindow(1260, 540);  // 21:9, larger than the window was made
    host.pumpEvents();
    host.resizeWindow(1260, 540);
    host.resizeWindow(320, 240);
    host.pumpEvents();
    // Three resizes give two calls, as the repeated 1260 x 540 changes nothing. For that size the
    // scale is 1260 / 480 = 2.625 and the height 540 / 2.625 = 205.7. For 320 x 240 it is 240 /
    // 320 = 0.75 and the width 320 / 0.75 = 426.7.
    EXPECT_EQ(app.calls, Calls({"launch", "visible 480x205", "visible 426x320"}));
    host.frame(kStep);
    const std::string path = tempPath("letterbloom_host_resized.png");
    ASSERT_TRUE(host.saveScreenshot(path));
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(path, image, error)) << error;
    std::remove(path.c_str());
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    // The last pixel of the last row shows that the backdrop reaches the far corner at the new
    // size.
    EXPECT_EQ(pixelAt(image, 319, 239).r, 200);
}

TEST_F(DesktopHostTest, ScreenshotWritesThePictureOfTheCurrentFrame) {
    DesktopHost host(headless());
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    app.withBackdrop = true;
    ASSERT_TRUE(host.launch(app));
    host.frame(kStep);

    const std::string path = tempPath("host_screenshot.png");
    // Removes a picture left by an earlier run, so that readPng can't succeed on an old file.
    std::remove(path.c_str());
    ASSERT_TRUE(host.saveScreenshot(path));
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(path, image, error)) << error;
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 640);
    // The centre and two opposite corners, so a picture that is shifted or only partly drawn
    // doesn't pass.
    for (const auto& at : {std::pair{480, 320}, std::pair{0, 0}, std::pair{959, 639}}) {
        const Rgba colour = pixelAt(image, at.first, at.second);
        EXPECT_EQ(colour.r, 200);
        EXPECT_EQ(colour.g, 40);
        EXPECT_EQ(colour.b, 30);
    }

    sprig::testing::LogCapture logs;
    // A folder that doesn't exist makes the write fail: the caller gets false and the log names
    // the path once.
    EXPECT_FALSE(host.saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(logs.count("/nonexistent-folder/shot.png"), 1);
}

TEST_F(DesktopHostTest, ARecreatedContextShowsTheSameSceneWithoutASecondLaunch) {
    DesktopHost host(headless(480, 320));
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    // A texture made at run time, as label text is: it has no file to come back from.
    const unsigned char green[] = {20, 220, 60, 255};
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFromRGBA(green, 1, 1));
    ASSERT_NE(sprite, nullptr);
    // One pixel scaled by 200 and centred at (240, 160) covers x from 140 to 340 and y from 60 to
    // 260, so the pixel read later lies well inside it.
    sprite->setScale(200);
    sprite->setPosition({240, 160});
    Director::getInstance().getRunningScene()->addChild(sprite);
    // Kept to compare with the running scene at the end: the same pointer means the scene was
    // carried over and not built again.
    Scene* const scene = Director::getInstance().getRunningScene();
    host.frame(kStep);

    ASSERT_TRUE(host.recreateGraphicsContext());
    host.frame(kStep);
    const std::string path = tempPath("host_recreated.png");
    ASSERT_TRUE(host.saveScreenshot(path));
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(path, image, error)) << error;
    const Rgba centre = pixelAt(image, 240, 160);
    EXPECT_EQ(centre.r, 20);
    EXPECT_EQ(centre.g, 220);
    EXPECT_EQ(centre.b, 60);
    EXPECT_EQ(app.calls, Calls({"launch"}));
    EXPECT_EQ(Director::getInstance().getRunningScene(), scene);
}

// A label keeps no copy of its pixels: after a lost context its text is laid out again, the same.
TEST_F(DesktopHostTest, ALabelIsDrawnTheSameAfterARecreatedContext) {
    DesktopHost host(headless(480, 320));
    ASSERT_TRUE(host.isOpen());
    RecordingApp app;
    ASSERT_TRUE(host.launch(app));
    // Draws a frame, saves it and returns its pixels. The checks are EXPECT and not ASSERT because
    // ASSERT returns without a value, which a lambda that returns pixels can't do.
    const auto shot = [&](const char* name) {
        host.frame(kStep);
        const std::string path = tempPath(name);
        EXPECT_TRUE(host.saveScreenshot(path));
        PngImage image;
        std::string error;
        EXPECT_TRUE(readPng(path, image, error)) << error;
        return image.pixels;
    };
    const std::vector<std::uint8_t> without = shot("label_none.png");
    Label* label = Label::create("Ab", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 60);
    label->setPosition({240, 160});
    Director::getInstance().getRunningScene()->addChild(label);
    const std::vector<std::uint8_t> before = shot("label_before.png");
    // Guards the final comparison: if the label drew nothing, the pictures before and after would
    // match without proving anything.
    ASSERT_NE(before, without);
    ASSERT_TRUE(host.recreateGraphicsContext());
    EXPECT_EQ(shot("label_after.png"), before);
}

}  // namespace
