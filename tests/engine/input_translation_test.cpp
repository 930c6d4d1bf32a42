// Desktop input through the real translation path: SDL events pushed onto SDL's queue (or the
// host's scripted touches) become touches at design coordinates and accelerometer readings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "base_log_capture.h"
#include "engine/input/DeviceMotion.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

constexpr float kStep = 1.0f / 60;

// Writes every delivered set as "<phase> <id>@<x>,<y> ..." with rounded design coordinates, and
// keeps the exact touches and readings.
class InputLayer : public Layer {
public:
    static InputLayer* create() {
        auto* layer = new InputLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setAccelerometerEnabled(true);
        layer->autorelease();
        return layer;
    }
    void touchesBegan(const TouchSet& touches) override { record("began", touches); }
    void touchesMoved(const TouchSet& touches) override { record("moved", touches); }
    void touchesEnded(const TouchSet& touches) override { record("ended", touches); }
    void touchesCancelled(const TouchSet& touches) override { record("cancelled", touches); }
    void didAccelerate(const Acceleration& reading) override { readings.push_back(reading); }

    std::vector<std::string> events;
    std::vector<Touch> touches;
    std::vector<Acceleration> readings;

private:
    void record(const char* phase, const TouchSet& set) {
        std::string line = phase;
        for (const Touch* touch : set) {
            char text[64];
            std::snprintf(text, sizeof text, " %d@%.0f,%.0f", touch->id, touch->location.x, touch->location.y);
            line += text;
            touches.push_back(*touch);
        }
        events.push_back(line);
    }
};

class InputApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        layer = InputLayer::create();
        scene->addChild(layer);
        Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    InputLayer* layer = nullptr;
};

using Events = std::vector<std::string>;

// --- SDL events as the desktop sends them ------------------------------------------------------

void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void pushMouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    SDL_PushEvent(&event);
}

void pushKey(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

void pushSensor(SDL_SensorID sensor, float x, float y, float z) {
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.which = sensor;
    event.sensor.data[0] = x;
    event.sensor.data[1] = y;
    event.sensor.data[2] = z;
    SDL_PushEvent(&event);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override {
        host_.reset();
        Director::reset();
    }

    // A headless host of the given size with the recording layer running.
    void open(int width, int height, bool drawing = true) {
        DesktopHost::Options options;
        options.width = width;
        options.height = height;
        options.headless = true;
        options.drawing = drawing;
        host_ = std::make_unique<DesktopHost>(options);
        ASSERT_TRUE(host_->isOpen());
        ASSERT_TRUE(host_->launch(app_));
        host_->pumpEvents();
        host_->frame(kStep);
        layer().events.clear();
    }
    // What a frame delivers: events pumped, then one tick.
    void step() {
        host_->pumpEvents();
        host_->frame(kStep);
    }
    InputLayer& layer() { return *app_.layer; }

    // Scripted touches: design points in, the same design points out, wherever the window cuts.
    void expectScriptedTouches(const char* shape) {
        const Director& director = Director::getInstance();
        const Vec2 origin = director.getVisibleOrigin();
        const Size visible = director.getVisibleSize();
        const Vec2 points[] = {{240, 160}, {origin.x + 1, origin.y + 1},
                               {origin.x + visible.width - 1, origin.y + visible.height - 1}, {30, 290}};
        for (const Vec2 point : points) {
            layer().touches.clear();
            host_->injectTouch(TouchPhase::Began, 0, point);
            host_->injectTouch(TouchPhase::Ended, 0, point);
            step();
            ASSERT_EQ(layer().touches.size(), 2u) << shape;
            EXPECT_NEAR(layer().touches[0].location.x, point.x, 1e-3) << shape;
            EXPECT_NEAR(layer().touches[0].location.y, point.y, 1e-3) << shape;
        }
    }

    InputApp app_;
    std::unique_ptr<DesktopHost> host_;
};

// --- geometry ----------------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    int width, height;
};

class WindowShapes : public InputTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowShapes, ScriptedAndRealTouchesArriveAtTheirDesignPoints) {
    const WindowCase& window = GetParam();
    open(window.width, window.height);
    const Director& director = Director::getInstance();
    const Vec2 origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();
    expectScriptedTouches(window.name);

    // The window's top-left pixel is the visible area's top-left corner; a finger's far corner
    // of the window is the visible area's bottom-right.
    layer().touches.clear();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, 0, 0);
    pushFinger(SDL_FINGERDOWN, 1, 1.0f, 1.0f);
    step();
    ASSERT_EQ(layer().touches.size(), 3u);
    EXPECT_NEAR(layer().touches[0].location.x, origin.x, 1e-3);
    EXPECT_NEAR(layer().touches[0].location.y, origin.y + visible.height, 1e-3);
    EXPECT_NEAR(layer().touches[2].location.x, origin.x + visible.width, 1e-3);
    EXPECT_NEAR(layer().touches[2].location.y, origin.y, 1e-3);
}

// Logic-only frames: no window and no GL, the same geometry and the same touches.
TEST_P(WindowShapes, WithoutDrawingTouchesArriveAtTheSamePointsAndNothingIsDrawn) {
    const WindowCase& window = GetParam();
    open(window.width, window.height, false);
    const Director& director = Director::getInstance();
    EXPECT_EQ(host_->getWindow(), nullptr);
    EXPECT_EQ(director.getRenderer(), nullptr);
    EXPECT_EQ(director.getFrameSize().width, window.width);
    EXPECT_EQ(director.getFrameSize().height, window.height);
    expectScriptedTouches(window.name);
    sprig::testing::LogCapture log;
    EXPECT_FALSE(host_->saveScreenshot("/nonexistent/shot.png"));
    EXPECT_EQ(log.count("Screenshot: no window"), 1);
}

INSTANTIATE_TEST_SUITE_P(NoBorder, WindowShapes,
                         ::testing::Values(WindowCase{"3:2", 960, 640}, WindowCase{"16:9", 1136, 640},
                                           WindowCase{"4:3", 1024, 768}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             return name.replace(name.find(':'), 1, "by");
                         });

TEST_F(InputTest, OnADenseScreenMouseCoordinatesAreScaledToPixels) {
    open(960, 640);
    // As if the window were 480 x 320 on a screen with two pixels per window unit.
    host_->getInput().setWindowSize(480, 320, 960, 640);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 120, 80);
    step();
    EXPECT_EQ(layer().events, Events({"began 0@120,240"}));
}

// --- the mouse ---------------------------------------------------------------------------------

TEST_F(InputTest, TheMouseIsOneFingerThatMovesOnlyWhileItsButtonIsDown) {
    open(960, 640);  // two pixels a point, no cut
    pushMouseMotion(100, 100);  // hovering is no touch
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
    step();
    EXPECT_TRUE(layer().events.empty());

    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    step();
    pushMouseMotion(200, 140);
    step();
    pushMouseButton(SDL_MOUSEBUTTONUP, 220, 160);
    step();
    pushMouseMotion(300, 300);
    step();
    EXPECT_EQ(layer().events, Events({"began 0@50,270", "moved 0@100,250", "ended 0@110,240"}));
}

TEST_F(InputTest, MouseAndFingerReportsOfTheSameContactAreNotCountedTwice) {
    open(960, 640);
    // A touch screen's finger copied as a mouse, and a mouse copied as a finger.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    pushMouseMotion(120, 100, SDL_TOUCH_MOUSEID);
    pushFinger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    step();
    EXPECT_TRUE(layer().events.empty());
}

// --- touch screens -----------------------------------------------------------------------------

TEST_F(InputTest, FingersGetSmallStableIdsSharedWithTheMouse) {
    open(960, 640);
    // SDL's finger ids are large and arbitrary; the game sees 0, 1, ... in order of arrival.
    pushFinger(SDL_FINGERDOWN, 90210, 0.25f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 31337, 0.75f, 0.5f);
    step();
    pushFinger(SDL_FINGERMOTION, 31337, 0.75f, 0.25f);
    pushFinger(SDL_FINGERUP, 90210, 0.25f, 0.5f);
    step();
    // The lowest free id goes to the next finger, from whatever source.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 480, 320);
    step();
    pushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.75f);
    pushFinger(SDL_FINGERUP, 424242, 0.5f, 0.75f);  // never went down
    step();
    EXPECT_EQ(layer().events, Events({"began 0@120,160 1@360,160", "moved 1@360,240", "ended 0@120,160",
                                      "began 0@240,160", "began 2@240,80"}));
}

TEST_F(InputTest, ScriptedFingersTakeTheSamePathAndCanBeCancelled) {
    open(960, 640);
    host_->injectTouch(TouchPhase::Began, 0, {100, 100});
    host_->injectTouch(TouchPhase::Began, 1, {200, 100});
    step();
    host_->injectTouch(TouchPhase::Moved, 1, {210, 120});
    host_->injectTouch(TouchPhase::Cancelled, 0, {100, 100});
    step();
    host_->injectTouch(TouchPhase::Ended, 1, {220, 130});
    host_->injectTouch(TouchPhase::Ended, 0, {100, 100});  // already cancelled
    step();
    EXPECT_EQ(layer().events, Events({"began 0@100,100 1@200,100", "moved 1@210,120", "cancelled 0@100,100",
                                      "ended 1@220,130"}));
    EXPECT_EQ(host_->getInput().fingersDown(), 0u);
}

TEST_F(InputTest, GoingToTheBackgroundCancelsTheFingersThatAreDown) {
    open(960, 640);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    step();
    host_->enterBackground();
    host_->enterForeground();
    step();
    // Their ends will never come; a new press starts cleanly.
    pushMouseButton(SDL_MOUSEBUTTONUP, 100, 100);
    pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    step();
    EXPECT_EQ(layer().events, Events({"began 0@50,270 1@240,160", "cancelled 0@50,270 1@240,160"}));
}

// --- tilt --------------------------------------------------------------------------------------

TEST_F(InputTest, HeldArrowKeysTiltTheDeviceSteadilyAndReleaseLevelsIt) {
    open(960, 640);
    ASSERT_FALSE(host_->getInput().hasAccelerometer());  // no sensor here: the keys stand in
    const struct {
        std::vector<SDL_Scancode> keys;
        double x, y;
    } cases[] = {
        {{SDL_SCANCODE_RIGHT}, 0.5, 0},
        {{SDL_SCANCODE_LEFT}, -0.5, 0},
        {{SDL_SCANCODE_UP}, 0, 0.5},
        {{SDL_SCANCODE_DOWN}, 0, -0.5},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, -0.5, -0.5},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},
    };
    for (const auto& c : cases) {
        layer().readings.clear();
        for (const SDL_Scancode key : c.keys) pushKey(SDL_KEYDOWN, key);
        step();
        pushKey(SDL_KEYDOWN, c.keys.front(), 1);  // the key repeating
        step();
        step();
        ASSERT_EQ(layer().readings.size(), 3u);  // one reading a frame while held
        for (const Acceleration& reading : layer().readings) {
            EXPECT_DOUBLE_EQ(reading.x, c.x);
            EXPECT_DOUBLE_EQ(reading.y, c.y);
            EXPECT_LT(reading.z, 0);
        }

        layer().readings.clear();
        for (const SDL_Scancode key : c.keys) pushKey(SDL_KEYUP, key);
        step();
        step();
        ASSERT_EQ(layer().readings.size(), 1u);  // one level reading, then quiet
        EXPECT_EQ(layer().readings[0].x, 0);
        EXPECT_EQ(layer().readings[0].y, 0);
    }
}

TEST_F(InputTest, ReleasingOneOfTwoArrowsKeepsTheOther) {
    open(960, 640);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
    step();
    pushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    step();
    ASSERT_EQ(layer().readings.size(), 2u);
    EXPECT_EQ(layer().readings[1].x, 0);
    EXPECT_EQ(layer().readings[1].y, 0.5);
}

TEST_F(InputTest, InjectedTiltArrivesAtTheNextFrameAndTheLatestOfAFrameWins) {
    open(960, 640);
    host_->injectTilt(0.25, -0.5, -0.8);
    EXPECT_TRUE(layer().readings.empty());
    step();
    host_->injectTilt(0.1, 0.1, -1);
    host_->injectTilt(-0.3, 0.2, -0.9);
    step();
    step();
    ASSERT_EQ(layer().readings.size(), 2u);
    EXPECT_EQ(layer().readings[0].x, 0.25);
    EXPECT_EQ(layer().readings[0].y, -0.5);
    EXPECT_EQ(layer().readings[0].z, -0.8);
    EXPECT_EQ(layer().readings[1].x, -0.3);
    EXPECT_EQ(layer().readings[1].y, 0.2);
}

TEST_F(InputTest, ARealAccelerometerReadsInGWithTippingRightPositiveAndSilencesTheKeys) {
    open(960, 640);
    const SDL_SensorID sensor = 77;
    host_->getInput().setAccelerometer(sensor);
    // Tipped 30 degrees to the right: SDL reports the upward force, half of it towards the left.
    const float g = SDL_STANDARD_GRAVITY;
    pushSensor(sensor, -0.5f * g, 0, 0.866f * g);
    pushSensor(sensor + 1, 5 * g, 5 * g, 5 * g);  // another sensor: not the accelerometer
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    step();
    step();
    ASSERT_EQ(layer().readings.size(), 1u);
    EXPECT_NEAR(layer().readings[0].x, 0.5, 1e-6);
    EXPECT_NEAR(layer().readings[0].y, 0, 1e-6);
    EXPECT_NEAR(layer().readings[0].z, -0.866, 1e-6);

    // Many updates within one frame: the game hears the latest once.
    pushSensor(sensor, 0, -0.2f * g, 0);
    pushSensor(sensor, 0, -0.4f * g, 0);
    step();
    ASSERT_EQ(layer().readings.size(), 2u);
    EXPECT_NEAR(layer().readings[1].y, 0.4, 1e-6);
}

// The browser's reading: the same tip to the right, 30 degrees, whichever way the screen is turned
// inside the device. The upward force then points to the screen's left, which is a different
// device axis for every quarter turn.
TEST(DeviceMotionTest, TippingTheScreenRightReadsPositiveXInEveryScreenOrientation) {
    struct Case {
        int angle;
        double x, y;  // the upward force's device components, in g
    };
    const Case cases[] = {
        {0, -0.5, 0}, {90, 0, 0.5}, {180, 0.5, 0}, {270, 0, -0.5}, {-90, 0, -0.5}, {450, 0, 0.5},
    };
    const double g = 9.80665;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Acceleration reading = tiltFromDeviceMotion(c.x * g, c.y * g, 0.866 * g, c.angle);
        EXPECT_NEAR(reading.x, 0.5, 1e-9);
        EXPECT_NEAR(reading.y, 0, 1e-9);
        EXPECT_NEAR(reading.z, -0.866, 1e-9);
    }
    // The screen's other axis turns with it.
    EXPECT_NEAR(tiltFromDeviceMotion(0, -0.5 * g, 0.866 * g, 0).y, 0.5, 1e-9);
    EXPECT_NEAR(tiltFromDeviceMotion(-0.5 * g, 0, 0.866 * g, 90).y, 0.5, 1e-9);
}

}  // namespace
