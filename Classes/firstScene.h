#pragma once
// The home screen: the play button into the picker, "For Grown Ups" and the companion-app icon.
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class firstScene : public sprig::Layer {
public:
    static sprig::Scene* scene();

    void addBackgroundMusic();
    void menuCallback(sprig::Ref* sender);
    void iButton(sprig::Ref* sender);
    void openURL();
    const char* className() const override { return "firstScene"; }

protected:
    firstScene();
    ~firstScene() override;

private:
    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
};
