// The game's spine: settings at start-up, the application's launch and its trips to the
// background, the letter scenes' shared navigation and letter-sound guard, home and picker.
#include <cmath>
#include <functional>
#include <set>

#include "AlphabetScenes/LetterTable.h"
#include "AlphabetScenes/alphabetScene.h"
#include "AppShell.h"
#include "GameTest.h"
#include "ParentalGate.h"
#include "engine/base/Random.h"
#include "firstScene.h"
#include "letterScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Searches whichever scene is running at the moment of the call, so a test must call it after
// run() and again after any change of scene.
template <class T>
std::vector<T*> descendantsOfRunningScene() {
    return game_testing::descendantsOf<T>(Director::getInstance().getRunningScene());
}

// Where a menu item sits on the screen.
Vec2 centreOf(const Node* item) {
    // The box is taken in world space, so the offsets of the menu and its parents are already in
    // it and its middle can be passed straight to tap().
    const Rect box = item->getBoundingBoxInWorld();
    return {box.getMidX(), box.getMidY()};
}

// Fetched anew on each call instead of being kept, because some tests reset the store or restart
// the process halfway through.
KeyValueStore& store() { return KeyValueStore::getInstance(); }

// --- settings ---------------------------------------------------------------------------------

using SettingsTest = GameTest;

TEST_F(SettingsTest, AFreshInstallStartsWithMusicAndEffectsOn) {
    GameManager* settings = GameManager::sharedGameManager();
    EXPECT_TRUE(settings->getBackgroundMusic());
    EXPECT_TRUE(settings->getSoundEffect());
    EXPECT_EQ(settings->getCoins(), 0);
    EXPECT_EQ(settings->getScore(), 0);
    EXPECT_EQ(store().getString("font_used"), "fonts/BlackChancery.ttf");
    // Both texts are matched exactly as the settings code logs them, spelling included. A count of
    // 1 also shows that the set-up ran once, although the getters above were called several times.
    EXPECT_EQ(logCount("m_mySingleton assigned"), 1);
    EXPECT_EQ(logCount("dictionary intialized"), 1);
}

TEST_F(SettingsTest, TheMusicSwitchSurvivesTheNextLaunchAndLaterRequestsWriteNothing) {
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    restartProcess();
    int writes = 0;
    // The listener goes in after the restart but before the first request for the settings, so any
    // default written by that request would be counted. It captures the local `writes` by
    // reference, which is why it is taken out again before the test ends.
    store().setStoreListener([&](const std::string&, const Value&) { ++writes; });
    GameManager* first = GameManager::sharedGameManager();
    EXPECT_FALSE(first->getBackgroundMusic());
    EXPECT_TRUE(first->getSoundEffect());
    EXPECT_EQ(writes, 0);  // every key was there already
    EXPECT_EQ(GameManager::sharedGameManager(), first);
    store().setStoreListener(nullptr);
}

TEST_F(SettingsTest, AbsentKeysReadAsOffAndZero) {
    GameManager* settings = GameManager::sharedGameManager();
    KeyValueStore::reset();  // a store that lost its file after start-up
    // A directory that nothing was saved in keeps the new store from loading the defaults written
    // at start-up. The manager was obtained before the reset, so its getters must read the store
    // at the time of the call to give these results.
    KeyValueStore::getInstance().setDataDirectory(dataDirectory() + "/elsewhere");
    EXPECT_FALSE(settings->getBackgroundMusic());
    EXPECT_FALSE(settings->getSoundEffect());
    EXPECT_EQ(settings->getScore(), 0);
}

// --- launch, background and foreground ---------------------------------------------------------

using AppShellTest = GameTest;

TEST_F(AppShellTest, LaunchFillsAWideScreenAndShowsTheSplash) {
    startGame(1920, 1080);
    AppShell app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    const Director& director = Director::getInstance();
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 3.5f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    // Wider than 3:2: the whole width shows, the top and bottom are cut.
    EXPECT_FLOAT_EQ(director.getVisibleSize().width, 480);
    // 1920 pixels across 480 points make 4 pixels a point, so 1080 pixels show 270 points. Of the
    // 320 points of height 50 are cut, 25 at each end, which puts the visible origin at y 25.
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, 270);
    EXPECT_FLOAT_EQ(director.getVisibleOrigin().y, 25);
    EXPECT_EQ(runningLayerClass(), "SplashScene");
    // Read directly from the store without asking GameManager first, so the default has to be
    // there by the end of the launch.
    EXPECT_TRUE(store().getBool("background_music"));
}

TEST_F(AppShellTest, ForegroundResumesTheTrackOnlyWithMusicOnButAlwaysTheEffects) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        startGame(960, 640);
        AppShell app;
        app.applicationDidFinishLaunching();
        GameManager::sharedGameManager()->setBackgroundMusic(musicOn);
        // Started through the engine itself, so a track is there to pause even in the round with
        // music off. Clearing the record afterwards leaves only what the trip to the background
        // and back causes.
        AudioEngine::getInstance().playBackgroundMusic("sounds/a_bg.mp3");
        audio.clear();

        app.applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance().isAnimating());
        const unsigned long long framesBefore = Director::getInstance().getFrameCount();
        frames(5);
        EXPECT_EQ(Director::getInstance().getFrameCount(), framesBefore);  // no ticks while away

        app.applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance().isAnimating());
        std::vector<AudioOp> ops;
        for (const AudioEvent& e : audio) ops.push_back(e.op);
        // Going away pauses music and effects whatever the switch says; the two lists differ only
        // in MusicResume. The order counts too, since the whole sequences are compared.
        const std::vector<AudioOp> expected =
            musicOn ? std::vector<AudioOp>{AudioOp::MusicPause, AudioOp::EffectsPauseAll, AudioOp::MusicResume,
                                           AudioOp::EffectsResumeAll}
                    : std::vector<AudioOp>{AudioOp::MusicPause, AudioOp::EffectsPauseAll, AudioOp::EffectsResumeAll};
        EXPECT_EQ(ops, expected);
        EXPECT_EQ(AudioEngine::getInstance().isBackgroundMusicPlaying(), musicOn);
    }
}

// --- the letter scenes' frame ------------------------------------------------------------------

class LetterFrameTest : public GameTest {
protected:
    // Stores the index as given, even a stray one, but builds the scene of letter 1 when no letter
    // has that index. With 99 stored, letter 1's scene runs while the store still says 99, and
    // that stored number is what the navigation has to cope with.
    void openLetter(int stored) {
        store().setInt("currentAlphabet", stored);
        const LetterEntry* entry = letterEntry(isLetterIndex(stored) ? stored : 1);
        run(entry->makeScene());
    }
    // The middle of a bottom corner button, whose edges lie 5 points in from the visible corner.
    // On a screen 480 points wide, a picture 40 points wide would put the next button's middle at
    // 480 - 5 - 20 = 455. One picture's size serves for both sides, and the visible rectangle is
    // read at the call, so the game must have been started with its final window.
    Vec2 buttonPoint(bool next) const {
        const Size button = Sprite::create("prvbutton.png")->getContentSize();
        const float x = next ? VisibleRect::rightBottom().x - 5 - button.width / 2
                             : VisibleRect::leftBottom().x + 5 + button.width / 2;
        return {x, VisibleRect::leftBottom().y + 5 + button.height / 2};
    }
};

TEST_F(LetterFrameTest, NextAndPreviousWrapAroundAndTreatStrayIndexesAsNone) {
    struct Case {
        int stored;
        bool next;
        int expected;
    };
    // The first row covers both ends of the alphabet and the middle. In the second, 0, 99 and -3
    // count as no letter at all: next then starts at 1 and previous at 26, with no arithmetic on
    // the stray number, which would have turned 99 into 100.
    const Case cases[] = {
        {26, true, 1}, {1, false, 26}, {5, true, 6}, {5, false, 4},
        {0, true, 1},  {0, false, 26}, {99, true, 1}, {-3, false, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << (c.next ? " next" : " previous"));
        startGame(960, 640);
        openLetter(c.stored);
        // Long enough for the navigation buttons to wake; at 1 second they still ignore a tap, as
        // the next test shows.
        seconds(1.6f);
        tap(buttonPoint(c.next));
        frames(1);
        EXPECT_EQ(store().getInt("currentAlphabet"), c.expected);
        EXPECT_EQ(runningLayerClass(), letterEntry(c.expected)->className);
    }
}

TEST_F(LetterFrameTest, ButtonsSleepForTheFirstMomentsAndThePickerButtonLeadsToThePicker) {
    openLetter(2);
    seconds(1.0f);
    // This tap comes while the buttons still sleep, so the ball's scene must stay. Only after a
    // further 0.6 s does the picker button answer.
    tap(buttonPoint(true));
    frames(2);
    EXPECT_EQ(runningLayerClass(), "Ball");
    seconds(0.6f);
    const Size picker = Sprite::create("abcbutton.png")->getContentSize();
    tap({VisibleRect::rightTop().x - 5 - picker.width / 2, VisibleRect::rightTop().y - 5 - picker.height / 2});
    frames(1);
    EXPECT_EQ(runningLayerClass(), "letterScene");
}

TEST_F(LetterFrameTest, TheTuneDucksUnderTheLetterNameButNotUnderTheScenesEffects) {
    const float undisturbed = AudioEngine::kMusicVolume;
    // Decibels become a factor on the volume by 10^(-dB/20): a cut of 20 dB would leave a tenth of
    // it, one of 6 dB about half.
    const float ducked = undisturbed * std::pow(10.0f, -AudioEngine::kDuckDecibels / 20);
    openLetter(2);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().musicVolume(), undisturbed);
    seconds(0.3f);  // "letter_b" started at 0.5 s
    ASSERT_EQ(played("letter_b"), 1);
    EXPECT_NEAR(AudioEngine::getInstance().musicVolume(), ducked, 1e-4);
    // By now, some 2.2 s after arrival, the letter's name is over and the tune must be back at
    // exactly its former volume.
    seconds(1.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().musicVolume(), undisturbed);

    auto* const scene = dynamic_cast<alphabetScene*>(Director::getInstance().getRunningScene()->getChildren().front());
    ASSERT_NE(scene, nullptr);
    // Played through the scene's own method, as a letter's effects are, so the check below
    // separates ordinary effects from the spoken letter name, which does lower the tune.
    scene->playSoundEffect("b_ball_touch");
    seconds(0.2f);
    EXPECT_EQ(played("b_ball_touch"), 1);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().musicVolume(), undisturbed);
}

TEST_F(LetterFrameTest, TheLetterIsSpokenOnArrivalAndATapSpeaksItAgainOnlyAfterTheGuard) {
    openLetter(2);
    const auto spoken = [this] {
        int n = 0;
        // Each path adds 1 when it contains the name and 0 otherwise, so folder and extension
        // don't matter.
        for (const std::string& path : effectsPlayed()) n += path.find("letter_b") != std::string::npos;
        return n;
    };
    seconds(0.4f);
    EXPECT_EQ(spoken(), 0);
    seconds(0.2f);
    EXPECT_EQ(spoken(), 1);
    // Only about 0.1 s after the letter was spoken on arrival, so the guard still holds and the
    // count stays at 1. The same tap 2 s later gets through.
    tap(VisibleRect::center());  // the letter sits in the middle
    EXPECT_EQ(spoken(), 1);
    seconds(2.0f);
    tap(VisibleRect::center());
    EXPECT_EQ(spoken(), 2);
    // This miss falls inside the guard started by the tap before it, so on its own it would prove
    // little. The second miss comes 2.5 s later, when the guard no longer holds, so only its
    // position can keep the letter silent.
    tap({VisibleRect::leftTop().x + 3, VisibleRect::leftTop().y - 3});  // off the letter
    seconds(2.5f);
    tap({VisibleRect::leftTop().x + 3, VisibleRect::leftTop().y - 3});
    EXPECT_EQ(spoken(), 2);
}

TEST_F(LetterFrameTest, WithEffectsOffNothingIsHeardThroughTheCatalogue) {
    GameManager::sharedGameManager()->setSoundEffect(false);
    openLetter(3);
    // Runs well past the half second after which a letter is spoken on arrival, so the silence
    // doesn't come from looking too early. The record must be empty of every audio operation, not
    // just of the letter's name.
    seconds(1.0f);
    EXPECT_TRUE(audio.empty());
}

// A letter scene that writes down what reaches its hooks.
class HookProbe : public alphabetScene {
public:
    // Does by hand what a letter scene's own factory would do, because the probe needs the log
    // passed to its constructor. The probe is the scene's only child, and the log belongs to the
    // caller.
    static Scene* scene(std::vector<std::string>& log) {
        auto* probe = new HookProbe(log);
        probe->init();
        probe->autorelease();
        Scene* scene = Scene::create();
        scene->addChild(probe);
        return scene;
    }
    // The three hooks drop the position and note only their kind, so the tests compare the order
    // and number of calls.
    void beganTouchAtPosition(Vec2) override { log_.push_back("began"); }
    void moveObjectAtPosition(Vec2) override { log_.push_back("moved"); }
    void endTouchAtPosition(Vec2) override { log_.push_back("ended"); }

private:
    explicit HookProbe(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string>& log_;
};

TEST_F(LetterFrameTest, SleepingButtonsPassTheirTouchesToTheHooksOneTouchPerSet) {
    std::vector<std::string> hooks;
    store().setInt("currentAlphabet", 4);
    run(HookProbe::scene(hooks));
    tap(buttonPoint(true));
    // A sleeping button doesn't swallow the touch: both its press and its lift reach the hooks,
    // and the stored letter stays at 4.
    EXPECT_EQ(hooks, (std::vector<std::string>{"began", "ended"}));
    frames(1);
    EXPECT_EQ(store().getInt("currentAlphabet"), 4);

    hooks.clear();
    // Both fingers go down before the next frame and so arrive as one set; their moves form a
    // second one. Four touches therefore give two hook calls, one for each set.
    touch(TouchPhase::Began, {100, 100}, 0);
    touch(TouchPhase::Began, {300, 200}, 1);
    frames(1);
    touch(TouchPhase::Moved, {110, 100}, 0);
    touch(TouchPhase::Moved, {310, 200}, 1);
    frames(1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"began", "moved"}));
}

TEST_F(LetterFrameTest, AfterANavigationTapTheOldSceneAnswersNothing) {
    std::vector<std::string> hooks;
    store().setInt("currentAlphabet", 4);
    run(HookProbe::scene(hooks));
    seconds(1.6f);
    const Vec2 next = buttonPoint(true);
    touch(TouchPhase::Began, next);
    frames(1);
    // The lift that completes the tap on next shares a frame with two new presses, so the old
    // scene gets them after it has already decided to leave. Neither may reach a hook, and the
    // press on previous may not navigate: the store must end at 5, one step on from 4.
    touch(TouchPhase::Ended, next);
    touch(TouchPhase::Began, {200, 200}, 1);     // a second finger, same frame as the press
    touch(TouchPhase::Began, buttonPoint(false), 2);  // and the previous button
    frames(1);
    EXPECT_TRUE(hooks.empty());
    frames(1);
    EXPECT_EQ(store().getInt("currentAlphabet"), 5);
    EXPECT_EQ(runningLayerClass(), "Elephant");
}

// --- picker and home ---------------------------------------------------------------------------

using MenuScenesTest = GameTest;

TEST_F(MenuScenesTest, ThePickerShowsTheAlphabetAndALetterOpensItsScene) {
    run(letterScene::scene());
    std::vector<MenuItemLabel*> letters = descendantsOfRunningScene<MenuItemLabel>();
    ASSERT_EQ(letters.size(), 26u);
    std::set<int> tags;
    for (const MenuItemLabel* item : letters) tags.insert(item->getTag());
    EXPECT_EQ(*tags.begin(), 1);
    EXPECT_EQ(*tags.rbegin(), 26);
    for (MenuItemLabel* item : letters) {
        if (item->getTag() != 5) continue;
        // The tap makes the picker give way to the letter's scene, so the loop ends here instead
        // of going on through items of a scene that is being left.
        tap(centreOf(item));
        break;
    }
    frames(1);
    EXPECT_EQ(store().getInt("currentAlphabet"), 5);
    EXPECT_EQ(runningLayerClass(), "Elephant");
    EXPECT_EQ(logCount("tag 5"), 1);
}

// Home and picker each start one of the six menu tunes on every opening while music is on; with
// music off they start nothing and leave whatever sounds alone.
TEST_F(MenuScenesTest, HomeAndPickerStartAMenuTuneOnlyWithMusicOn) {
    const std::set<std::string> menuTunes = {"sounds/b_bg.mp3", "sounds/d_bg.mp3", "sounds/f_bg.mp3",
                                             "sounds/i_bg.mp3", "sounds/s_bg.mp3", "sounds/x_bg.mp3"};
    const std::vector<std::pair<const char*, std::function<Scene*()>>> menus = {{"home", firstScene::scene},
                                                                                {"picker", letterScene::scene}};
    // A fixed seed makes the picks repeatable, so the count of different tunes below can't vary
    // from run to run.
    seedArc4random(3);
    for (const auto& [name, makeScene] : menus) {
        for (const bool musicOn : {true, false}) {
            SCOPED_TRACE(std::string(name) + (musicOn ? ", music on" : ", music off"));
            GameManager::sharedGameManager()->setBackgroundMusic(musicOn);
            std::set<std::string> heard;
            for (int opening = 0; opening < 12; ++opening) {
                // Every opening starts from a known track that isn't a menu tune. With music off
                // it must still be the last one the backend was given; with music on exactly one
                // new start must follow.
                AudioEngine::getInstance().playBackgroundMusic("sounds/a_bg.mp3");
                audio.clear();
                run(makeScene());
                if (!musicOn) {
                    EXPECT_TRUE(audio.empty());
                    EXPECT_EQ(audioBackend->records.back().fullPath,
                              FileUtils::getInstance().fullPathForFilename("sounds/a_bg.mp3"));
                    continue;
                }
                ASSERT_EQ(audio.size(), 1u);
                EXPECT_EQ(audio[0].op, AudioOp::MusicPlay);
                EXPECT_TRUE(audio[0].loop);
                EXPECT_EQ(menuTunes.count(audio[0].path), 1u) << audio[0].path;
                heard.insert(audio[0].path);
            }
            // Twelve openings must bring at least three of the six tunes, which a pick made once
            // and then kept would fail.
            if (musicOn) EXPECT_GE(heard.size(), 3u) << "a fresh pick on every opening";
            EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
        }
    }
    unseedArc4random();
}

TEST_F(MenuScenesTest, APickerWithoutItsLetterListStillOpensAndSaysWhy) {
    const std::string emptyResources = dataDirectory() + "/no_resources";
    std::filesystem::create_directories(emptyResources);
    // The root now points at an existing but empty directory, so the picker can't find
    // letters.plist. It must log that name, build no letter items and still become the running
    // scene.
    FileUtils::getInstance().setResourceRoot(emptyResources);
    run(letterScene::scene());
    seconds(0.5f);
    EXPECT_TRUE(descendantsOfRunningScene<MenuItemLabel>().empty());
    EXPECT_GE(logCount("letters.plist"), 1);
    EXPECT_EQ(runningLayerClass(), "letterScene");
}

TEST_F(MenuScenesTest, HomeLeadsToThePickerAndBothGrownUpWaysGoThroughTheGate) {
    struct Case {
        const char* name;
        int tag;
        const char* scene;
        std::string destination;
    };
    // Both grown-up buttons open the same gate scene, so only the destination kept under
    // "parentalGate" tells them apart. Play goes straight to the picker.
    const Case cases[] = {
        {"play", 1, "letterScene", ""},
        {"for grown ups", 2, "ParentalGate", "CreditView"},
        {"companion app", 3, "ParentalGate", ParentalGate::kCompanionAppDestination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh game, so a destination stored by one button can't pass for that
        // of the next.
        startGame(960, 640);
        run(firstScene::scene());
        for (MenuItem* item : descendantsOfRunningScene<MenuItem>()) {
            if (item->getTag() != c.tag) continue;
            tap(centreOf(item));
            break;
        }
        frames(1);
        EXPECT_EQ(runningLayerClass(), c.scene);
        EXPECT_EQ(store().getString("parentalGate"), c.destination);
        EXPECT_TRUE(platformCalls.empty());  // nothing leaves the game before the gate
    }
}

}  // namespace
