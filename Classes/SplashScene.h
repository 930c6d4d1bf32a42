#pragma once
// The four seconds at launch: the aeroplane crosses the sky, the jingle plays, the maker's logo
// grows out of a puff of smoke; then a fade through blue into the home screen. Touches are
// taken but do nothing, so the splash cannot be skipped.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class SplashScene : public sprig::Layer {
public:
    static sprig::Scene* scene();
    // The pictures of the splash's first second, the first drawn first: a launch prepares them
    // while the window opens.
    static std::vector<std::string> picturesAtLaunch();

    void initAllObjects();
    void ratHiAnimation();
    void bgSound(float dt);
    void PebblewickLogo(float dt);
    void finishSplashScene(float dt);
    const char* className() const override { return "SplashScene"; }

protected:
    SplashScene();
    ~SplashScene() override;

private:
    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    // Children; borrowed.
    sprig::Sprite* carrier_ = nullptr;
    sprig::Sprite* plane_ = nullptr;
    sprig::Sprite* rat_ = nullptr;
    sprig::Sprite* fan_ = nullptr;
};
