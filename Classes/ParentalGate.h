#pragma once
// The parental gate in front of the grown-ups area: touch the named shape the stated number of
// times in a row to open the destination the caller stored under "parentalGate".
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class ParentalGate : public sprig::Layer {
public:
    // "parentalGate" value that leads to the settings and links page.
    static constexpr const char* kCreditViewDestination = "CreditView";
    // "parentalGate" value of the home scene's companion-app icon: passing the gate opens the
    // companion app's store page and goes back home, so that no link leaves the app ungated.
    static constexpr const char* kCompanionAppDestination = "CompanionApp";

    static sprig::Scene* scene();

    void submitButtonClicked(sprig::Ref* sender);
    void openViews();
    void closeView(sprig::Ref* sender);
    const char* className() const override { return "ParentalGate"; }

protected:
    ParentalGate();
    ~ParentalGate() override;

private:
    void addShapeButtons();
    void openCompanionAppStorePage();

    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    sprig::Label* questionLabel_ = nullptr;  // child
    std::vector<std::string> shapeNames_;
    int shapeToFind_ = 0;
    sprig::MenuItemSprite* triangleItem_ = nullptr;  // children of the shapes menu
    sprig::MenuItemSprite* circleItem_ = nullptr;
    sprig::MenuItemSprite* squareItem_ = nullptr;
    int tapCount_ = 0;
    int tapsRequired_ = 2;
};
