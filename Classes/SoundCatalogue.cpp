/*
 * Turns effect names into sound file paths, parsing the catalogue at the first look-up and
 * answering later ones from memory.
 */
#include "SoundCatalogue.h"

#include "engine/data/Plist.h"

SoundCatalogue& SoundCatalogue::shared() {
    static SoundCatalogue catalogue;
    return catalogue;
}

std::string SoundCatalogue::pathFor(const std::string& effectName) {
    if (!loaded_) {
        sounds_ = sprig::readPlist("sounds/SoundEffects.plist")["All Sounds"];
        loaded_ = true;
    }
    return "sounds/" + sounds_[effectName].asString();
}
