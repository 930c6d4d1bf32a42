#pragma once
// The letter picker: the 26 letters in three staggered rows, and the home button.
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class letterScene : public sprig::Layer {
public:
    static sprig::Scene* scene();

    void addAlphabets();
    void addBackgroundMusic();
    void letterClicked(sprig::Ref* item);
    void menuCallback(sprig::Ref* sender);
    const char* className() const override { return "letterScene"; }

protected:
    letterScene();
    ~letterScene() override;

private:
    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    sprig::LayerColor* lettersContainer_ = nullptr;  // child
};
