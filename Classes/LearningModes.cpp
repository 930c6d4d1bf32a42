#include "LearningModes.h"

#include <cctype>

#include "engine/base/Log.h"

namespace {
char small(char capital) { return static_cast<char>(std::tolower(static_cast<unsigned char>(capital))); }
}  // namespace

const char* storedText(LetterVoice voice) {
    switch (voice) {
        case LetterVoice::Sound: return "sound";
        case LetterVoice::Both: return "both";
        case LetterVoice::Name: break;
    }
    return "name";
}

const char* storedText(LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Lower: return "lower";
        case LetterCase::Both: return "both";
        case LetterCase::Upper: break;
    }
    return "upper";
}

LetterVoice letterVoiceFromText(const std::string& text) {
    for (const LetterVoice voice : {LetterVoice::Name, LetterVoice::Sound, LetterVoice::Both})
        if (text == storedText(voice)) return voice;
    sprig::log("letter_voice \"%s\" is not a letter voice: speaking the letter's name", text.c_str());
    return LetterVoice::Name;
}

LetterCase letterCaseFromText(const std::string& text) {
    for (const LetterCase letterCase : {LetterCase::Upper, LetterCase::Lower, LetterCase::Both})
        if (text == storedText(letterCase)) return letterCase;
    sprig::log("letter_case \"%s\" is not a letter case: showing the capital", text.c_str());
    return LetterCase::Upper;
}

LetterVoice nextVoice(LetterVoice voice) {
    switch (voice) {
        case LetterVoice::Name: return LetterVoice::Sound;
        case LetterVoice::Sound: return LetterVoice::Both;
        case LetterVoice::Both: break;
    }
    return LetterVoice::Name;
}

LetterCase nextCase(LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Upper: return LetterCase::Lower;
        case LetterCase::Lower: return LetterCase::Both;
        case LetterCase::Both: break;
    }
    return LetterCase::Upper;
}

const char* caption(LetterVoice voice) {
    switch (voice) {
        case LetterVoice::Sound: return "Says the letter's sound";
        case LetterVoice::Both: return "Says its name, then its sound";
        case LetterVoice::Name: break;
    }
    return "Says the letter's name";
}

const char* caption(LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Lower: return "Shows small letters: a";
        case LetterCase::Both: return "Shows both letters: Aa";
        case LetterCase::Upper: break;
    }
    return "Shows capital letters: A";
}

const char* sayWordCaption(bool on) { return on ? "Then says the word: ball" : "No word after the letter"; }

std::string letterPicture(char capital, LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Lower: return std::string("letters/alphabets/lower_") + small(capital) + ".png";
        case LetterCase::Both: return std::string("letters/alphabets/pair_") + small(capital) + ".png";
        case LetterCase::Upper: break;
    }
    return std::string("letters/alphabets/character_") + capital + ".png";
}

std::string letterText(char capital, LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Lower: return std::string(1, small(capital));
        case LetterCase::Both: return std::string{capital, small(capital)};
        case LetterCase::Upper: break;
    }
    return std::string(1, capital);
}

std::vector<std::string> letterSpeech(char capital, LetterVoice voice, bool sayWord) {
    const std::string letter(1, small(capital));
    std::vector<std::string> effects;
    if (voice != LetterVoice::Sound) effects.push_back("letter_" + letter);
    if (voice != LetterVoice::Name) effects.push_back("phonics_" + letter);
    if (sayWord) effects.push_back("word_" + letter);
    return effects;
}
