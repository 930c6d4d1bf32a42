/*
 * Translates between class names and scenes. Menu scenes come from a fixed table and letters from
 * the letter table, and both lookups go through `sceneForClassName`. `buildShownSceneAgain` works
 * backwards: it takes the class name of the shown scene's first child and has that name built
 * anew.
 */
#include "SceneDirectory.h"

#include "AlphabetScenes/LetterTable.h"
#include "CreditScene.h"
#include "InfoScene.h"
#include "ParentalGate.h"
#include "SplashScene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "firstScene.h"
#include "letterScene.h"

using namespace sprig;

namespace {
struct NamedScene {
    const char* className;
    Scene* (*make)();
};

const NamedScene kMenuScenes[] = {
    {"SplashScene", SplashScene::scene}, {"firstScene", firstScene::scene},   {"letterScene", letterScene::scene},
    {"ParentalGate", ParentalGate::scene}, {"InfoScene", InfoScene::scene}, {"CreditScene", CreditScene::scene},
};
}  // namespace

Scene* sceneForClassName(const std::string& className) {
    for (const NamedScene& named : kMenuScenes)
        if (className == named.className) return named.make();
    const int index = letterIndexOfClass(className);
    // Index 0 means the name is no letter either, so the stored letter is left alone.
    if (index == 0) return nullptr;
    KeyValueStore& store = KeyValueStore::getInstance();
    // Stored before the scene is made, so the store already holds the new letter while the scene
    // is being built.
    store.setInt("currentAlphabet", index);
    store.flush();
    return letterEntry(index)->makeScene();
}

std::vector<std::string> allSceneClassNames() {
    std::vector<std::string> names;
    for (const NamedScene& named : kMenuScenes) names.push_back(named.className);
    for (int i = kFirstLetter; i <= kLetterCount; ++i) names.push_back(letterEntry(i)->className);
    return names;
}

std::string sceneBackFrom(const std::string& className) {
    if (letterIndexOfClass(className) != 0) return "letterScene";
    if (className == "firstScene" || className == "SplashScene") return {};
    return "firstScene";
}

void buildShownSceneAgain() {
    Director& director = Director::getInstance();
    Scene* shown = director.getPendingScene() ? director.getPendingScene() : director.getRunningScene();
    // A transition only wraps the scene it leads to, so the incoming one is examined instead.
    if (const auto* transition = dynamic_cast<const TransitionScene*>(shown)) shown = transition->getIncomingScene();
    if (!shown || shown->getChildren().empty()) return;
    // An unknown class name yields null, and the shown scene then stays.
    if (Scene* again = sceneForClassName(shown->getChildren().front()->className())) director.replaceScene(again);
}
