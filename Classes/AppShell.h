#pragma once
// The game's application object: configures the display at launch, starts the splash, and
// stops the loop and the sound while the game is in the background, and lays the screen out
// again when the window changes shape.
#include "engine/platform/Application.h"

class AppShell : public sprig::Application {
public:
    AppShell() = default;
    ~AppShell() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidChangeVisibleArea() override;
};
