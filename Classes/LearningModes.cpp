/*
 * Keeps one table per setting, whose rows tie a mode to its stored word and its caption. Three
 * small templates work on either table: one finds a mode's row, one reads a stored word back, one
 * steps to the following row, and the public functions just pick the table for them. The last
 * three functions do without the tables and turn a capital and the chosen modes into a picture
 * path, a text or a list of effect names.
 */
#include "LearningModes.h"

#include <cctype>
#include <cstddef>

#include "engine/base/Log.h"

namespace {
// std::tolower is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast to unsigned char first.
char small(char capital) { return static_cast<char>(std::tolower(static_cast<unsigned char>(capital))); }

// Each setting's values in the order a grown-up's taps step through them, the first the default.
template <class Mode>
struct ModeWords {
    Mode mode;
    const char* stored;   // as kept in the settings store
    const char* caption;  // as the settings page says it
};
constexpr ModeWords<LetterVoice> kVoices[] = {
    {LetterVoice::Name, "name", "Says the letter's name"},
    {LetterVoice::Sound, "sound", "Says the letter's sound"},
    {LetterVoice::Both, "both", "Says its name, then its sound"},
};
constexpr ModeWords<LetterCase> kCases[] = {
    {LetterCase::Upper, "upper", "Shows capital letters: A"},
    {LetterCase::Lower, "lower", "Shows small letters: a"},
    {LetterCase::Both, "both", "Shows both letters: Aa"},
};

template <class Mode, std::size_t N>
std::size_t indexOf(const ModeWords<Mode> (&table)[N], Mode mode) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].mode == mode) return i;
    // A mode that has no row counts as the first one, so callers can index the table with the
    // result unchecked.
    return 0;
}

template <class Mode, std::size_t N>
Mode fromText(const ModeWords<Mode> (&table)[N], const std::string& text, const char* what, const char* fallback) {
    // The match is exact, capitals included: "Sound" does not find "sound" and ends in the
    // default.
    for (const ModeWords<Mode>& words : table)
        if (text == words.stored) return words.mode;
    // The fallback text ends the log sentence and names the default in words, while the value
    // returned comes from the first row. Reordering a table means rewording its fallback too.
    sprig::log("%s \"%s\" is not %s", what, text.c_str(), fallback);
    return table[0].mode;
}

template <class Mode, std::size_t N>
Mode next(const ModeWords<Mode> (&table)[N], Mode mode) {
    // The remainder wraps the step: with three rows, index 2 goes to (2 + 1) % 3 = 0.
    return table[(indexOf(table, mode) + 1) % N].mode;
}
}  // namespace

const char* storedText(LetterVoice voice) { return kVoices[indexOf(kVoices, voice)].stored; }
const char* storedText(LetterCase letterCase) { return kCases[indexOf(kCases, letterCase)].stored; }

LetterVoice letterVoiceFromText(const std::string& text) {
    return fromText(kVoices, text, "letter_voice", "a letter voice: speaking the letter's name");
}
LetterCase letterCaseFromText(const std::string& text) {
    return fromText(kCases, text, "letter_case", "a letter case: showing the capital");
}

LetterVoice nextVoice(LetterVoice voice) { return next(kVoices, voice); }
LetterCase nextCase(LetterCase letterCase) { return next(kCases, letterCase); }

const char* caption(LetterVoice voice) { return kVoices[indexOf(kVoices, voice)].caption; }
const char* caption(LetterCase letterCase) { return kCases[indexOf(kCases, letterCase)].caption; }

const char* sayWordCaption(bool on) { return on ? "Then says the word: ball" : "No word after the letter"; }

std::string letterPicture(char capital, LetterCase letterCase) {
    switch (letterCase) {
        case LetterCase::Lower: return std::string("letters/alphabets/lower_") + small(capital) + ".png";
        case LetterCase::Both: return std::string("letters/alphabets/pair_") + small(capital) + ".png";
        case LetterCase::Upper: break;
    }
    // Upper leaves the switch to end here, so there is a return for a value outside the enum as
    // well.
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
    // Each test excludes the one voice that lacks the effect, so Both passes the two of them. 'B'
    // with Both and the word on gives letter_b, phonics_b, word_b; with Sound and the word off,
    // just phonics_b.
    if (voice != LetterVoice::Sound) effects.push_back("letter_" + letter);
    if (voice != LetterVoice::Name) effects.push_back("phonics_" + letter);
    if (sayWord) effects.push_back("word_" + letter);
    return effects;
}
