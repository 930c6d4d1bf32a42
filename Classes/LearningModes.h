#pragma once
// What a letter teaches besides its capital's name, as a grown-up chose it: how the letter is
// spoken, in which case it is shown, and whether the scene's word follows it.
#include <string>
#include <vector>

enum class LetterVoice { Name, Sound, Both };
enum class LetterCase { Upper, Lower, Both };

// The stored values ("name", "sound", "both"; "upper", "lower", "both") and back. An unknown
// text gives the default and says so in the log.
const char* storedText(LetterVoice voice);
const char* storedText(LetterCase letterCase);
LetterVoice letterVoiceFromText(const std::string& text);
LetterCase letterCaseFromText(const std::string& text);

// The next value a grown-up's tap steps to, round and back to the first.
LetterVoice nextVoice(LetterVoice voice);
LetterCase nextCase(LetterCase letterCase);

// What the settings page says of each value.
const char* caption(LetterVoice voice);
const char* caption(LetterCase letterCase);
const char* sayWordCaption(bool on);

// The letter as a picture in the chosen case ("letters/alphabets/character_B.png",
// "letters/alphabets/lower_b.png", "letters/alphabets/pair_b.png"), for a letter 'A'..'Z'.
std::string letterPicture(char capital, LetterCase letterCase);
// The letter as text in the chosen case: "B", "b" or "Bb".
std::string letterText(char capital, LetterCase letterCase);
// The effects spoken for a letter 'A'..'Z', in order: its name and/or sound, then its word.
std::vector<std::string> letterSpeech(char capital, LetterVoice voice, bool sayWord);
