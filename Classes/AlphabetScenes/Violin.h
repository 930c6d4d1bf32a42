#pragma once
// V: a violin lies right of the middle with its bow on it, the letter V left of the centre. A
// finger that comes down on the violin or on the bow takes the bow and starts one of five violin
// pieces, picked at random, in place of the scene's tune; the bow follows the finger while it
// stays near the violin and drops back onto the violin's centre when it strays. Lifting the
// finger stops the piece and brings the tune back (while music is on). A tap on the letter
// speaks "V". No physics: where the bow is does not change what is heard.
#include <string>

#include "alphabetScene.h"

class Violin : public sprig::CreatableLayer<Violin, alphabetScene> {
    // constants
public:
    static constexpr int kPieceCount = 5;
    // The bowing region around the violin, in violin widths either side and heights in all.
    static constexpr float kRegionHalfWidths = 1.5f;
    static constexpr float kRegionHalfHeights = 0.5f;
    static constexpr float kFirstLetterSoundDelay = 0.5f;

    // state
public:
    sprig::Sprite* getBackground() const { return background_; }
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Sprite* getViolin() const { return violin_; }
    sprig::Sprite* getBow() const { return bow_; }
    sprig::Vec2 getRestPosition() const { return restPosition_; }
    bool isBowing() const { return bowing_; }
    // "violin1" to "violin5", the piece of the latest stroke; empty before the first.
    const std::string& getCurrentPiece() const { return currentPiece_; }
    // The bow follows the finger only inside this region; edges count as inside.
    bool inBowingRegion(sprig::Vec2 location) const;

private:
    // Children of the layer.
    sprig::Sprite* background_ = nullptr;
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* violin_ = nullptr;
    sprig::Sprite* bow_ = nullptr;
    sprig::Vec2 restPosition_;  // the violin's centre
    bool bowing_ = false;
    std::string currentPiece_;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Violin"; }

private:
    friend sprig::LayerAccess;
    Violin() = default;
    void intializeCurrentScene();
    void initPhysics() {}  // the scene has no world

    // frame: none; the bow moves only with the finger

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    void startPiece();

    // timers: the letter-sound guard only, in the base

    // teardown
public:
    void onExit() override;
};
