// The grown-ups area: the parental gate's count and its two destinations, the music switch, the
// links handed to the platform side, and the credits' scrolling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CreditLines.h"
#include "CreditScene.h"
#include "GameManager.h"
#include "GameTest.h"
#include "InfoScene.h"
#include "LinkConfig.h"
#include "ParentalGate.h"
#include "VisibleRect.h"
#include "firstScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

using namespace sprig;
namespace fs = std::filesystem;

namespace {

// The bridge is asked for a method by class path, name and signature; these two strings are the
// class and signature shared by both registered methods, the signature being one Java String in
// and nothing out.
const char* const kActivity = "com/pebblewick/alphabet/Letterbloom";
const char* const kStringArgVoid = "(Ljava/lang/String;)V";
// The values matter: they index kShapeNames, are added to 100 to give a shape button's tag, and
// appear as plain numbers in the gate's log lines.
enum Shape { kTriangle = 0, kSquare = 1, kCircle = 2 };
const char* const kShapeNames[] = {"triangle", "square", "circle"};

template <class T>
std::vector<T*> descendants(Node* root) {
    return game_testing::descendantsOf<T>(root);
}

// A platform call as the bridge's listener heard it.
using PlatformCall = std::pair<std::string, std::string>;

// Every test starts from freshly reset singletons, a private data directory and listeners that
// write into the vectors below. Tests open a page with show(), act through tap() or drag(), then
// compare the recorded calls and the running or pending page.
class GrownUpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        setLogListener([this](const std::string& line) { logLines_.push_back(line); });
        Director::reset();
        Director& director = Director::getInstance();
        director.setFrameSize(960, 640);  // 3:2: the visible area is the whole 480 x 320
        director.setContentScaleFactor(3.5f);
        // Frame and design sizes are both 3:2, so 960 / 480 and 640 / 320 give the same scale of 2
        // and NoBorder has nothing to crop.
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        VisibleRect::forget();
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);

        // The process id keeps test processes running side by side out of each other's saved
        // settings; the removal below clears whatever an earlier process with the same id left.
        dataDir_ = fs::temp_directory_path() / ("grownups_test_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
        KeyValueStore::reset();
        KeyValueStore::getInstance().setDataDirectory(dataDir_.string());
        // The manager is created anew only after the store points at the empty directory, so
        // settings saved by an earlier test cannot reach it.
        GameManager::forgetInstance();
        GameManager::sharedGameManager();

        AudioEngine::reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The engine takes ownership of the backend, so the raw pointer has to be taken before the
        // move leaves `backend` null.
        audio_ = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        // This list holds the engine's own events, such as "pause"; audio_->records holds what
        // reached the backend. Tests use both, to tell a resumed track from a restarted one.
        AudioEngine::getInstance().setListener([this](const AudioEvent& e) { audioCalls_.push_back(e.opName()); });

        PlatformBridge::reset();
        registerPlatformMethod("openURL");
        registerPlatformMethod("sendMailUsingMailer");
        PlatformBridge::getInstance().setCallListener(
            [this](const std::string& method, const std::string& arg) { platformCalls_.emplace_back(method, arg); });

        // The scroll position is static and outlives the scene, so without this a credits test
        // would begin where the previous one stopped.
        CreditScene::resetScrollPosition();
        // A fixed seed makes the gates' random challenges and orders repeat from run to run.
        seedArc4random(20261223);
    }

    void TearDown() override {
        // The listener captured `this`, so it has to go before the fixture is destroyed.
        setLogListener(nullptr);
        setLogToStderr(true);
        Director::reset();
        AudioEngine::reset();
        PlatformBridge::reset();
        KeyValueStore::reset();
        GameManager::forgetInstance();
        unseedArc4random();
        fs::remove_all(dataDir_);
    }

    // The registered body is empty: registration only makes the method available, and the call
    // itself is observed through the bridge's listener.
    static void registerPlatformMethod(const char* method) {
        PlatformBridge::getInstance().registerStaticMethod(kActivity, method, kStringArgVoid, [](const std::string&) {});
    }

    // Runs `scene` and lets it enter.
    static void show(Scene* scene) {
        Director::getInstance().runWithScene(scene);
        frame();
    }
    // A page change requested during a tick is still pending when the tick returns. Tests
    // therefore check pendingPageName() right after a tap and call frame() once more before using
    // the new page.
    static void frame() { Director::getInstance().tick(1.0f / 60); }

    // Relies on each scene having its page layer as first child; the cast is unchecked and needs a
    // running scene.
    static Layer* page() { return static_cast<Layer*>(Director::getInstance().getRunningScene()->getChildren().front()); }
    static std::string pageName() { return page()->className(); }
    // The page the next frame shows, or "" when no change is pending.
    static std::string pendingPageName() {
        Scene* next = Director::getInstance().getPendingScene();
        return next ? next->getChildren().front()->className() : "";
    }

    // Returns the first item with the tag. `kind` narrows the search by class name, which is
    // needed where a picture button and its caption share a tag. A miss records a failure and
    // returns null.
    static MenuItem* item(int tag, const char* kind = nullptr) {
        for (MenuItem* candidate : descendants<MenuItem>(page()))
            if (candidate->getTag() == tag && (!kind || std::string(candidate->className()) == kind)) return candidate;
        ADD_FAILURE() << "no item with tag " << tag;
        return nullptr;
    }
    // `point` is in world coordinates. Press and release get a frame each, so a tap always costs
    // two ticks, and whatever it triggers has run by the time this returns.
    static void tapAt(Vec2 point) {
        TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
        touches.queueTouch(TouchPhase::Began, 0, point);
        frame();
        touches.queueTouch(TouchPhase::Ended, 0, point);
        frame();
    }
    // The picture button whose normal image is `image` (tags repeat between the corner buttons and links).
    static MenuItemSprite* itemShowing(const std::string& image) {
        for (MenuItemSprite* candidate : descendants<MenuItemSprite>(page()))
            if (candidate->getNormalImage() && candidate->getNormalImage()->describeImage() == image) return candidate;
        ADD_FAILURE() << "no button showing " << image;
        return nullptr;
    }
    // The button is found by its pressed image, because the normal image changes with the setting
    // while the pressed one stays sound_on.png.
    static MenuItemSprite* musicButton() {
        for (MenuItemSprite* candidate : descendants<MenuItemSprite>(page()))
            if (candidate->getSelectedImage() && candidate->getSelectedImage()->describeImage() == "sound_on.png")
                return candidate;
        ADD_FAILURE() << "no music button";
        return nullptr;
    }
    // An item's position is relative to its menu, so it is converted through the parent; this
    // keeps the tap on target when the menu has moved.
    static void tap(MenuItem* target) { tapAt(target->getParent()->convertToWorldSpace(target->getPosition())); }

    // Writes the key that tells the gate where to lead; the tests set it before opening the gate.
    static void setDestination(const std::string& destination) {
        KeyValueStore::getInstance().setString("parentalGate", destination);
    }
    // rfind with position 0 matches only at the start of the string, so this picks the label that
    // begins with the words. Gives "" on a page without a question.
    static std::string question() {
        for (Label* label : descendants<Label>(page()))
            if (label->getString().rfind("Touch the ", 0) == 0) return label->getString();
        return "";
    }
    // Opens gates until one asks for `shape` `taps` times; each opening draws a new challenge.
    static void showGateAsking(Shape shape, int taps) {
        // For kSquare and 3 this is "Touch the square 3 times.", which must match the label to the
        // last character.
        const std::string wanted = std::string("Touch the ") + kShapeNames[shape] + " " + std::to_string(taps) + " times.";
        for (int attempt = 0; attempt < 100; ++attempt) {
            show(ParentalGate::scene());
            if (question() == wanted) return;
        }
        // FAIL() returns from this helper only; the calling test carries on with whichever gate
        // was opened last.
        FAIL() << "no gate asked \"" << wanted << "\"";
    }
    // Tags 100, 101 and 102 are the triangle, the square and the circle, wherever the gate placed
    // them.
    static void tapShape(Shape shape) { tap(item(100 + shape)); }

    static std::string musicImage() { return musicButton()->getNormalImage()->describeImage(); }

    fs::path dataDir_;
    // Borrowed from the engine, which owns the backend; usable until the engine is reset.
    RecordingAudioBackend* audio_ = nullptr;
    std::vector<std::string> audioCalls_;
    std::vector<PlatformCall> platformCalls_;
    // Collects every line logged since SetUp, including those from gates opened and passed over,
    // so tests filter by prefix or clear it first.
    std::vector<std::string> logLines_;
};

// --- parental gate -------------------------------------------------------------------------------

TEST_F(GrownUpsTest, GateCountsRightTapsInARowAndOpensOnlyAtTheRequiredCount) {
    struct Case {
        Shape shape;
        int taps;
        std::vector<Shape> sequence;
        int opensAfter;  // taps until the settings page opens; 0: never
    };
    // In the first case two squares count to 2, the triangle sets the count back to 0, and three
    // more squares reach 3 on tap 6. In the second the circle resets the count and the two squares
    // after it stop at 2, so the gate stays shut although four squares were tapped.
    const Case cases[] = {
        {kSquare, 3, {kSquare, kSquare, kTriangle, kSquare, kSquare, kSquare}, 6},
        {kSquare, 3, {kSquare, kSquare, kCircle, kSquare, kSquare}, 0},
        {kCircle, 2, {kCircle, kCircle}, 2},
        {kTriangle, 2, {kSquare, kTriangle, kCircle, kTriangle, kTriangle}, 5},
    };
    for (const Case& c : cases) {
        setDestination("CreditView");
        showGateAsking(c.shape, c.taps);
        int opened = 0;
        // Stops at the first opening, since the shape buttons are gone once the settings page
        // replaces the gate.
        for (std::size_t n = 0; n < c.sequence.size() && !opened; ++n) {
            tapShape(c.sequence[n]);
            // Accepts the page either pending or already running, so the count doesn't depend on
            // which frame of the tap made the change.
            if (pageName() == "InfoScene" || pendingPageName() == "InfoScene") opened = static_cast<int>(n) + 1;
        }
        EXPECT_EQ(opened, c.opensAfter) << question();
    }
}

TEST_F(GrownUpsTest, GateWithAnUnknownDestinationNeverOpensAndAWrongTapStillResets) {
    setDestination("SomewhereElse");
    showGateAsking(kCircle, 2);
    // With nowhere to go the count runs past the required 2: the circles give 1, 2, 3, the square
    // resets to 0 and the last circle gives 1.
    for (Shape s : {kCircle, kCircle, kCircle, kSquare, kCircle}) tapShape(s);
    // One more frame, so that a page change still pending would show up in the check below.
    frame();
    EXPECT_EQ(pageName(), "ParentalGate");
    // Opening gates may log other lines; only taps produce the "tag :" ones, so exactly five are
    // expected. The tag logged is the shape's number, without the 100.
    std::vector<std::string> tapLines;
    for (const std::string& line : logLines_)
        if (line.rfind("tag :", 0) == 0) tapLines.push_back(line);
    ASSERT_EQ(tapLines.size(), 5u);
    EXPECT_EQ(tapLines[2], "tag :2 imageToFind:2 tapCount:3");
    EXPECT_EQ(tapLines[3], "tag :1 imageToFind:2 tapCount:0");
    EXPECT_EQ(tapLines[4], "tag :2 imageToFind:2 tapCount:1");
}

TEST_F(GrownUpsTest, EveryGateShowsTheThreeShapesInOneRowInAnyOfTheSixOrders) {
    std::set<std::vector<int>> orders;
    for (int n = 0; n < 60; ++n) {
        show(ParentalGate::scene());
        const float w = item(100)->getContentSize().width;
        const Vec2 c = VisibleRect::center();
        std::vector<int> placeOf(3);
        for (int shape = 0; shape < 3; ++shape) {
            const Vec2 at = item(100 + shape)->getPosition();
            EXPECT_FLOAT_EQ(at.y, c.y - item(100)->getContentSize().height * 0.25f);
            // The columns lie 1.5 button widths apart around the centre, so offsets of -1.5w, 0
            // and 1.5w become -1, 0 and 1, and then places 0, 1 and 2. Rounding absorbs float
            // error.
            placeOf[shape] = static_cast<int>(std::lround((at.x - c.x) / (w * 1.5f))) + 1;
        }
        // Three different places mean that no two shapes overlap, so each placeOf is a true
        // permutation.
        EXPECT_EQ(std::set<int>(placeOf.begin(), placeOf.end()), (std::set<int>{0, 1, 2}));
        orders.insert(placeOf);
    }
    // If all orders are equally likely, 60 gates miss one of the six with a chance of about 6 x
    // (5/6)^60, or 1 in 9000, and the seed keeps the outcome the same on each run.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(GrownUpsTest, HomeButtonGoesHomeAndKeepsTheDestination) {
    for (const std::string destination : {"CreditView", ParentalGate::kCompanionAppDestination}) {
        setDestination(destination);
        showGateAsking(kTriangle, 3);
        // One right tap out of three, so home is pressed with a count under way.
        tapShape(kTriangle);
        tap(item(3));
        EXPECT_EQ(pendingPageName(), "firstScene");
        EXPECT_EQ(KeyValueStore::getInstance().getString("parentalGate"), destination);
    }
    // Going home must not open the store page, even when the companion app was the destination.
    EXPECT_TRUE(platformCalls_.empty());
}

TEST_F(GrownUpsTest, PassingTheGateForTheCompanionAppOpensItsStorePageAndGoesHome) {
    const std::string storePage = configuredLink(links::kCompanionAppStorePage);
    // A link without an address makes no platform call, so the configured address is checked
    // first; otherwise the comparison below would fail for an unrelated reason.
    ASSERT_EQ(storePage.rfind("https://", 0), 0u) << storePage;
    for (bool platformHasMethod : {true, false}) {
        // The second pass runs on a bridge with no methods registered: the store page cannot open,
        // yet the gate must still lead home.
        if (!platformHasMethod) PlatformBridge::reset();
        platformCalls_.clear();
        // Set in both passes, so that an empty list means no call was made and not that nobody was
        // listening.
        PlatformBridge::getInstance().setCallListener(
            [this](const std::string& method, const std::string& arg) { platformCalls_.emplace_back(method, arg); });
        setDestination(ParentalGate::kCompanionAppDestination);
        showGateAsking(kSquare, 2);
        tapShape(kSquare);
        // The first of two required taps must not open anything yet.
        EXPECT_TRUE(platformCalls_.empty());
        tapShape(kSquare);
        EXPECT_EQ(pendingPageName(), "firstScene");
        if (platformHasMethod)
            EXPECT_EQ(platformCalls_, (std::vector<PlatformCall>{{"openURL", storePage}}));
        else
            EXPECT_TRUE(platformCalls_.empty());
    }
}

// --- settings and links ---------------------------------------------------------------------------

TEST_F(GrownUpsTest, MusicSwitchImageFollowsTheSettingAndPausesOrResumesTheTrack) {
    for (bool musicOn : {true, false}) {
        GameManager::sharedGameManager()->setBackgroundMusic(musicOn);
        // The track starts in the state the opening page must change.
        AudioEngine::getInstance().playBackgroundMusic("sounds/b_bg.mp3", true);
        // With music on, the track is paused so that the page has to resume it; with music off, it
        // is left playing so that the page has to pause it.
        if (musicOn) AudioEngine::getInstance().pauseBackgroundMusic();
        audioCalls_.clear();
        // Drops the PlayMusic record made by starting the track above, which would otherwise trip
        // the check at the end of the loop.
        audio_->records.clear();

        show(InfoScene::scene());
        const char* const shown = musicOn ? "sound_on.png" : "sound_off.png";
        const char* const other = musicOn ? "sound_off.png" : "sound_on.png";
        EXPECT_EQ(musicImage(), shown);
        EXPECT_EQ(audioCalls_, (std::vector<std::string>{musicOn ? "resume" : "pause"}));

        tap(musicButton());
        EXPECT_EQ(GameManager::sharedGameManager()->getBackgroundMusic(), !musicOn);
        EXPECT_EQ(musicImage(), other);
        EXPECT_EQ(AudioEngine::getInstance().isBackgroundMusicPlaying(), !musicOn);

        tap(musicButton());
        EXPECT_EQ(GameManager::sharedGameManager()->getBackgroundMusic(), musicOn);
        EXPECT_EQ(musicImage(), shown);
        EXPECT_EQ(AudioEngine::getInstance().isBackgroundMusicPlaying(), musicOn);
        // The track was paused and resumed, never started again from the beginning.
        for (const auto& record : audio_->records) EXPECT_NE(record.call, RecordingAudioBackend::Call::PlayMusic);
        // The pressed look stays the music-on picture whatever the state.
        EXPECT_EQ(musicButton()->getSelectedImage()->describeImage(), "sound_on.png");
    }
}

// Music saved off at launch means no tune ever started: there is nothing to resume, so switching
// music on starts a menu tune at once, and the events tell only what sounded.
TEST_F(GrownUpsTest, AfterALaunchWithMusicOffSwitchingItOnStartsATuneAtOnce) {
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    show(firstScene::scene());
    show(InfoScene::scene());
    EXPECT_EQ(musicImage(), "sound_off.png");
    // Not even a "pause" is reported, as no tune was playing when the settings page opened.
    EXPECT_TRUE(audioCalls_.empty());

    tap(musicButton());
    EXPECT_EQ(musicImage(), "sound_on.png");
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
    EXPECT_EQ(audioCalls_, (std::vector<std::string>{"play"}));
    // An ASSERT, because the lines below index the first record.
    ASSERT_EQ(audio_->records.size(), 1u);
    EXPECT_TRUE(audio_->records[0].loop);
    // Checks only the ending, so whichever menu tune is chosen passes.
    EXPECT_NE(audio_->records[0].fullPath.find("_bg.mp3"), std::string::npos) << audio_->records[0].fullPath;

    tap(musicButton());  // off again: the tune waits where it stopped
    tap(musicButton());
    EXPECT_EQ(audioCalls_, (std::vector<std::string>{"play", "pause", "resume"}));
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(GrownUpsTest, EachLinkButtonAndItsCaptionMakeTheSamePlatformCall) {
    // Listed in tag order: tag 1 matches expected[0] and buttons[0], and so on up to tag 4.
    const std::vector<PlatformCall> expected = {
        {"openURL", configuredLink(links::kAppStorePage)},
        {"openURL", configuredLink(links::kFacebookPage)},
        {"openURL", configuredLink(links::kTwitterPage)},
        {"sendMailUsingMailer", "123456789"},
    };
    const char* const buttons[] = {"ratebutton.png", "facebookbutton.png", "twitterbutton.png", "emailbutton.png"};
    show(InfoScene::scene());
    for (int tag = 1; tag <= 4; ++tag) {
        // The picture is looked up by its image and the caption by tag plus class, because the
        // corner buttons reuse these tags.
        for (MenuItem* link : {static_cast<MenuItem*>(itemShowing(buttons[tag - 1])), item(tag, "MenuItemLabel")}) {
            platformCalls_.clear();
            tap(link);
            EXPECT_EQ(platformCalls_, (std::vector<PlatformCall>{expected[tag - 1]})) << link->className() << " " << tag;
            EXPECT_EQ(pendingPageName(), "");
        }
    }
    for (const PlatformCall& call : expected) EXPECT_FALSE(call.second.empty());
}

TEST_F(GrownUpsTest, ALinkWhoseMethodThePlatformLacksDoesNothing) {
    PlatformBridge::reset();
    // Only the mail method is put back, so openURL is the one the platform lacks; the mail call
    // further down shows that the listener works.
    registerPlatformMethod("sendMailUsingMailer");
    PlatformBridge::getInstance().setCallListener(
        [this](const std::string& method, const std::string& arg) { platformCalls_.emplace_back(method, arg); });
    show(InfoScene::scene());
    auto* info = static_cast<InfoScene*>(page());
    info->openURL("https://pebblewick.example/");
    EXPECT_TRUE(platformCalls_.empty());
    info->sendMailUsingMailer("123456789");
    EXPECT_EQ(platformCalls_, (std::vector<PlatformCall>{{"sendMailUsingMailer", "123456789"}}));
    EXPECT_EQ(pendingPageName(), "");
}

TEST_F(GrownUpsTest, ConfiguredLinksComeOnlyFromNonEmptyStringsOfLinksPlist) {
    const fs::path root = dataDir_ / "resources";
    fs::create_directories(root);
    // Points the lookup at an empty directory, so the links.plist shipped with the game cannot
    // supply an answer.
    FileUtils::getInstance().setResourceRoot(root.string());
    const auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
    };
    struct Case {
        const char* what;
        std::string file;  // "" : no file at all
        std::string expected;
    };
    const Case cases[] = {
        {"no file", "", ""},
        {"broken XML", "<plist><dict><key>twitterPage", ""},
        {"key missing", plist("<dict><key>facebookPage</key><string>https://a.example/</string></dict>"), ""},
        {"not a string", plist("<dict><key>twitterPage</key><integer>7</integer></dict>"), ""},
        {"empty string", plist("<dict><key>twitterPage</key><string></string></dict>"), ""},
        {"present", plist("<dict><key>twitterPage</key><string>https://b.example/x</string></dict>"),
         "https://b.example/x"},
    };
    for (const Case& c : cases) {
        fs::remove(root / "links.plist");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before configuredLink reads it. As the answers differ from case to case, the file has to
        // be read anew on each call.
        if (!c.file.empty()) std::ofstream(root / "links.plist") << c.file;
        logLines_.clear();
        EXPECT_EQ(configuredLink(links::kTwitterPage), c.expected) << c.what;
        // A log line is expected exactly when no link comes back: every failing case leaves a
        // trace and the good one stays silent.
        EXPECT_EQ(logLines_.empty(), !c.expected.empty()) << c.what;
    }

    // A link without an address calls nothing.
    fs::remove(root / "links.plist");
    show(InfoScene::scene());
    // creditLink chooses the link by the sender's tag, so a bare item with tag 1 is enough to ask
    // for the store page.
    auto* rate = MenuItemLabel::create(nullptr);
    rate->setTag(1);
    static_cast<InfoScene*>(page())->creditLink(rate);
    EXPECT_TRUE(platformCalls_.empty());
}

// --- credits ---------------------------------------------------------------------------------------

Menu* creditsMenu() {
    // The scene holds other menus too, such as the one with the back button; the credits one is
    // recognised by its 72 children, one for each line. Returns null after recording a failure.
    for (Menu* menu : descendants<Menu>(Director::getInstance().getRunningScene()))
        if (menu->getChildrenCount() == 72) return menu;
    ADD_FAILURE() << "no credits menu";
    return nullptr;
}

// Presses at the first y, moves through the others one per frame and releases at the last. y grows
// upwards, so rising values push the credits up. `ys` must not be empty.
void drag(std::vector<float> ys) {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    touches.queueTouch(TouchPhase::Began, 0, {240, ys.front()});
    Director::getInstance().tick(1.0f / 60);
    for (std::size_t n = 1; n < ys.size(); ++n) {
        touches.queueTouch(TouchPhase::Moved, 0, {240, ys[n]});
        Director::getInstance().tick(1.0f / 60);
    }
    touches.queueTouch(TouchPhase::Ended, 0, {240, ys.back()});
    Director::getInstance().tick(1.0f / 60);
}

TEST_F(GrownUpsTest, CreditsScrollBetweenTheStartAndTheTopLimit) {
    show(CreditScene::scene());
    Menu* menu = creditsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Vec2::ZERO);

    // Tapping a line does nothing.
    tapAt(menu->convertToWorldSpace(menu->getChildren().front()->getPosition()));
    EXPECT_EQ(pendingPageName(), "");

    // Below the start it holds at 0, and follows again only above the touch start.
    drag({150, 120, 100, 140, 170});
    // The touch began at 150: 120, 100 and 140 all lie below it and leave the menu at 0, and 170 -
    // 150 gives 20.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 20));
    EXPECT_EQ(CreditScene::scrollPosition(), Vec2(0, 20));

    // 73 lines x 13 - 320 / 2 = 789 at the top; a clamped step leaves the stored position alone.
    drag({20, 300});
    // 20 from the drag before plus 300 - 20 = 280.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 300));
    drag({20, 300});
    EXPECT_EQ(menu->getPosition(), Vec2(0, 580));
    drag({20, 300});
    // 580 + 280 would be 860, past the limit, so the menu stops at 789.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 789));
    EXPECT_EQ(CreditScene::scrollPosition(), Vec2(0, 580));
    // The next drag starts from where the menu is, not from the stored 580: 789 - 10 = 779.
    drag({200, 190});
    EXPECT_EQ(menu->getPosition(), Vec2(0, 779));
}

TEST_F(GrownUpsTest, CreditsReopenWhereTheyWereLeft) {
    show(CreditScene::scene());
    // The net movement is 230 - 100 = 130, which is the position expected after reopening.
    drag({100, 150, 230});
    tap(item(1));  // back
    EXPECT_EQ(pendingPageName(), "InfoScene");
    // Makes the pending settings page the running one, so that the button below is looked up on
    // it.
    frame();
    tap(itemShowing("ibutton.png"));
    EXPECT_EQ(pendingPageName(), "CreditScene");
    frame();
    EXPECT_EQ(creditsMenu()->getPosition(), Vec2(0, 130));
}

// Runs without the fixture and sets up only what measuring a label needs: the scale factor and the
// resource root with the font.
TEST(CreditLines, SeventyTwoLinesEachFittingItsOneLineBox) {
    const std::vector<std::string>& lines = creditLines();
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], "Platform:");
    EXPECT_EQ(lines[5], "Sound Credits:");
    EXPECT_EQ(lines[7].rfind("Airplane bg:- ", 0), 0u);
    EXPECT_EQ(lines[71].rfind("Background music:- ", 0), 0u);
    for (std::size_t n = 7; n < lines.size(); ++n) EXPECT_NE(lines[n].find(":- "), std::string::npos) << n;

    Director::reset();
    Director::getInstance().setContentScaleFactor(3.5f);
    FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
    // The limit works out at 480 x 3.5 / 5 = 336; a credit too wide for it would not fit on one
    // line.
    for (const std::string& line : lines)
        EXPECT_LE(Label::create(line, "fonts/Architects Daughter.ttf", 8)->getContentSize().width, 480 * 3.5f / 5) << line;
    Director::reset();
}

}  // namespace
