#pragma once
// A letter whose own scene is not built yet: the shared frame, the big letter in the middle, its
// name spoken after opening and on a tap, and its tune.
#include "alphabetScene.h"

class PlainLetterScene : public alphabetScene {
public:
    static PlainLetterScene* create(int letterIndex);
    static sprig::Scene* scene(int letterIndex);

    std::string initTest() override { return {}; }
    void onEnter() override;
    void onExit() override;
    void intializeCurrentScene();
    void endTouchAtPosition(sprig::Vec2 location) override;
    const char* className() const override;

private:
    explicit PlainLetterScene(int letterIndex) : letterIndex_(letterIndex) {}

    const int letterIndex_;
    sprig::Sprite* letter_ = nullptr;  // child
};

// The table's factory for letters without a scene of their own.
template <int LetterIndex>
sprig::Scene* plainLetterScene() {
    return PlainLetterScene::scene(LetterIndex);
}
