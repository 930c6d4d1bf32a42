/*
 * Shows one letter on a plain coloured ground, chosen by an index into the letter table. The index
 * fixes the picture, the tune, the spoken name and the reported class name, so one class serves
 * many letters. scene wraps a layer from create, and entering the layer builds its contents.
 */
#include "PlainLetterScene.h"

#include "GameManager.h"
#include "LetterTable.h"
#include "VisibleRect.h"

using namespace sprig;

namespace {
constexpr float kFirstLetterSoundDelay = 0.5f;
}  // namespace

PlainLetterScene* PlainLetterScene::create(int letterIndex) {
    auto* layer = new PlainLetterScene(letterIndex);
    // Until autorelease is called the layer belongs to this function alone, so a failed init must
    // delete it here.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Scene* PlainLetterScene::scene(int letterIndex) {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (PlainLetterScene* layer = create(letterIndex)) scene->addChild(layer);
    return scene;
}

const char* PlainLetterScene::className() const {
    const LetterEntry* entry = letterEntry(letterIndex_);
    return entry ? entry->className : "PlainLetterScene";
}

void PlainLetterScene::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void PlainLetterScene::onExit() { exitLetterScene(); }

void PlainLetterScene::intializeCurrentScene() {
    addChild(LayerColor::create(Color4B{120, 190, 240, 255}), -1);
    // The index must have a table entry here; the letter P gives
    // letters/alphabets/character_P.png.
    const std::string image = std::string("letters/alphabets/character_") + letterEntry(letterIndex_)->letter + ".png";
    letter_ = Sprite::create(image);
    letter_->setPosition(VisibleRect::center());
    addChild(letter_, 1);

    if (GameManager::sharedGameManager()->getBackgroundMusic())
        playBackgroundSound(letterTuneEffect(letterIndex_).c_str());
    setTouchEnabled(true);
    startLetterSoundGuard(letterNameEffect(letterIndex_), kFirstLetterSoundDelay);
}

void PlainLetterScene::endTouchAtPosition(Vec2 location) { tapLetter(location, letter_); }
