#pragma once
// The sound catalogue "sounds/SoundEffects.plist": effect names to files under "sounds/".
// Nothing changes it while the game runs, so it is read once and kept.
#include <string>

#include "engine/base/Value.h"

class SoundCatalogue {
public:
    static SoundCatalogue& shared();
    // "sounds/" followed by the file the name maps to ("sounds/" alone for an unknown name,
    // which the audio engine plays as silence).
    std::string pathFor(const std::string& effectName);
    // Reads the file again on the next look-up (tests that swap the resource folder).
    void forget() { loaded_ = false; }

private:
    sprig::Value sounds_;
    bool loaded_ = false;
};
