/*
 * Builds the rows from a table in which each setting supplies a picture, a function that changes
 * it and a function that words its present value. The settings themselves stay in the shared
 * GameManager; a row only reads them for its first caption and changes them on a tap. The items
 * are returned without a menu or a position, which are left to the caller.
 */
#include "LearningRows.h"

#include <functional>
#include <string>

#include "GameManager.h"
#include "GrownUpsMenus.h"
#include "LearningModes.h"

using namespace sprig;

namespace {
constexpr float kHeadingFontSize = 18;

struct Row {
    const char* image;
    // Moves the setting on and says its new value.
    std::function<const char*(GameManager&)> step;
    std::function<const char*(GameManager&)> current;
};

const Row kRows[] = {
    {"voicebutton.png",
     [](GameManager& settings) {
         // The caption is read back from the manager after the change, so it says what the manager
         // now holds.
         settings.setLetterVoice(nextVoice(settings.getLetterVoice()));
         return caption(settings.getLetterVoice());
     },
     [](GameManager& settings) { return caption(settings.getLetterVoice()); }},
    {"casebutton.png",
     [](GameManager& settings) {
         settings.setLetterCase(nextCase(settings.getLetterCase()));
         return caption(settings.getLetterCase());
     },
     [](GameManager& settings) { return caption(settings.getLetterCase()); }},
    {"wordbutton.png",
     [](GameManager& settings) {
         settings.setSayWord(!settings.getSayWord());
         return sayWordCaption(settings.getSayWord());
     },
     [](GameManager& settings) { return sayWordCaption(settings.getSayWord()); }},
};
}  // namespace

LearningRows makeLearningRows(int firstTag, float captionWidth, float captionFontSize) {
    LearningRows rows;
    rows.heading = Label::create("Learning", kGrownUpsFont, kHeadingFontSize);
    GameManager& settings = *GameManager::sharedGameManager();
    int tag = firstTag;
    // The callbacks keep a reference to the row after this function has returned. That works
    // because kRows has static storage; a table local to this function would leave them dangling.
    for (const Row& row : kRows) {
        Label* text = Label::create(row.current(settings), kGrownUpsFont, captionFontSize, {captionWidth, 0},
                                    TextAlignment::Left);
        // The label is a child of its caption, which lives as long as the page's menus.
        const auto step = [&row, text](Ref*) { text->setString(row.step(*GameManager::sharedGameManager())); };
        MenuItemSprite* button = MenuItemSprite::create(Sprite::create(row.image), Sprite::create(row.image), step);
        MenuItemLabel* caption = MenuItemLabel::create(text, step);
        // Button and caption share a tag so that they can be matched up: a firstTag of 10 gives
        // the pairs 10, 11 and 12.
        button->setTag(tag);
        caption->setTag(tag);
        ++tag;
        rows.buttons.push_back(button);
        rows.captions.push_back(caption);
    }
    return rows;
}
