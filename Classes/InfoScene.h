#pragma once
// The grown-ups' settings and links page: the music switch, four links handed to the platform
// side, the way to the credits and the way home.
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class InfoScene : public sprig::Layer {
public:
    static sprig::Scene* scene();

    void addSlidingView();
    void creditLink(sprig::Ref* sender);
    void openURL(const char* address);
    void sendMailUsingMailer(const char* text);
    void bgMusic(sprig::Ref* sender);
    void setBgMusic(bool off, sprig::MenuItemSprite* item);
    void closeSettingView(sprig::Ref* sender);
    void openCreditView(sprig::Ref* sender);
    const char* className() const override { return "InfoScene"; }

protected:
    InfoScene();
    ~InfoScene() override;

private:
    void addCornerButtons();

    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    sprig::RefPtr<sprig::Layer> linksPanel_;  // also a child
};
