#pragma once
// The frame every letter scene shares: the picker button, previous and next with wrap-around,
// touch routing to three hooks, the current letter, the sound catalogue and the letter-sound guard.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerFactory.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class alphabetScene : public sprig::Layer {
public:
    static alphabetScene* create();
    static sprig::Scene* scene();
    bool init() override;

    // Hooks for the letter scenes; the base does nothing.
    virtual std::string initTest();
    virtual void beganTouchAtPosition(sprig::Vec2 location) {}
    virtual void endTouchAtPosition(sprig::Vec2 location) {}
    virtual void moveObjectAtPosition(sprig::Vec2 location) {}
    // Lets go of whatever a finger holds (a drag joint, a carried picture, the tilt it switched
    // off) as a lift does, but without the lift's sounds and taps. A cancelled touch (the system
    // took the finger, the window lost focus) does only this; lifts let go through it too.
    virtual void releaseGrab() {}

    void menuCallback(sprig::Ref* sender);
    void nextCallback(sprig::Ref* sender);
    void backCallback(sprig::Ref* sender);
    void enableButtons(float elapsed);

    // Any index outside 1..26 does nothing.
    void replaceCurrentAlphabet(int index);
    void setCurrentAlphabet(int index);
    int getCurrentAlphabet();

    void playSoundEffect(const char* effectName);
    void playBackgroundSound(const char* effectName);
    void stopSoundEffects();
    void stopBackgroundMusic();

    // The letter hit test: the point, in the sprite's parent space, lies in its image rectangle.
    static bool hitsImageRect(const sprig::Sprite* sprite, sprig::Vec2 location);

    void touchesBegan(const sprig::TouchSet& touches) override;
    void touchesMoved(const sprig::TouchSet& touches) override;
    void touchesEnded(const sprig::TouchSet& touches) override;
    void touchesCancelled(const sprig::TouchSet& touches) override;
    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "alphabetScene"; }

protected:
    friend sprig::LayerAccess;
    alphabetScene() = default;
    ~alphabetScene() override;

    // The letter-sound guard: speaks the letter as the grown-ups chose (its name, its sound or
    // both, then its word; a layer of no letter speaks `letterEffect_`) unless it spoke in the last `letterSoundDelay_` s, which
    // grows by the time each further part takes.
    void playLetterSound(float elapsed);
    void changeLetterSoundPlaying(float elapsed);
    // The letter tap: speaks the letter when the point hits the letter sprite.
    void tapLetter(sprig::Vec2 location, const sprig::Sprite* letter);
    void startLetterSoundGuard(const std::string& letterEffect, float firstDelay);

    // The previous and next buttons' boxes in the layer's space, where a touch presses a button.
    std::vector<sprig::Rect> navigationButtonBoxes() const;

    // Shared steps of becoming active and inactive, without the base's log line.
    void enterLayer() { Layer::onEnter(); }
    void exitLetterScene();

private:
    void stepToLetter(int index);
    // Plays a sound of the catalogue when sound effects are on; speech ducks the music.
    void playCatalogueSound(const char* effectName, bool speech);
    void switchOffTouches();
    // Every scene opens its letter by the capital's picture; this makes that picture the chosen case.
    void showLettersInChosenCase();
    std::vector<std::string> spokenParts() const;
    void speakNextPart(float elapsed);

    sprig::Menu* navigationMenu_ = nullptr;  // children of the layer
    sprig::Menu* pickerMenu_ = nullptr;
    std::string letterEffect_;
    float letterSoundDelay_ = 2.0f;
    bool letterSoundPlaying_ = false;
    std::vector<std::string> partsToSpeak_;  // after the first, in order
};
