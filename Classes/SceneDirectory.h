#pragma once
// Every scene the game can open, by the class name its layer goes by: for starting a run
// at a chosen scene and for tools that tour the game.
#include <string>
#include <vector>

namespace sprig {
class Scene;
}

// Null for a name the game does not know. A letter scene also becomes the current letter.
sprig::Scene* sceneForClassName(const std::string& className);
// Splash, home, picker, the grown-ups scenes, then the letters A to Z.
std::vector<std::string> allSceneClassNames();
// Where "back" leads from a scene: a letter to the picker, the picker and the grown-ups area
// to home. Empty for home (leaving it leaves the game) and the splash (it leads on by itself).
std::string sceneBackFrom(const std::string& className);
// Replaces the scene on screen (or the one a transition or a pending change leads to) with a
// freshly built one of the same class. What the settings store holds carries over; the scene's
// own state (a half-done game, a parental-gate question) starts again.
void buildShownSceneAgain();
