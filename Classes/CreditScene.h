#pragma once
// The credits page: the credit lines in a column the grown-up drags up and down, seen through a
// window in a picture drawn over them.
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class CreditScene : public sprig::Layer {
public:
    // Distance in points between two credit lines.
    static constexpr float LINE_SPACE = 13.0f;

    static sprig::Scene* scene();

    void addSlidingView();
    void creditLink(sprig::Ref* sender);
    void closeSettingView(sprig::Ref* sender);
    void touchesBegan(const sprig::TouchSet& touches) override;
    void touchesMoved(const sprig::TouchSet& touches) override;
    const char* className() const override { return "CreditScene"; }

    // Where the column stands after the last unclamped drag step; each new page starts there.
    static sprig::Vec2 scrollPosition();
    // Back to the start of a new run (tests).
    static void resetScrollPosition();

protected:
    CreditScene();
    ~CreditScene() override;

private:
    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    sprig::Menu* creditsMenu_ = nullptr;  // child
    int lineCount_ = 0;
    sprig::Vec2 touchStart_;
};
