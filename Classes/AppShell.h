#pragma once
// The game's application object: configures the display at launch, starts the splash, and
// stops the loop and the sound while the game is in the background, and lays the screen out
// again when the window changes shape.
#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

class AppShell : public sprig::Application {
public:
    AppShell() = default;
    ~AppShell() override = default;

    // Starts preparing the splash's pictures for a frame of this many pixels, so that they are
    // ready when the splash is built; called before the window opens.
    static void prepareLaunchPictures(sprig::Size frame);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidChangeVisibleArea() override;
};
