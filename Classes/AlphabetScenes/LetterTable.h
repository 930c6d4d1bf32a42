#pragma once
// Letter indexes 1 (A) to 26 (Z) and the scene class of each letter.
#include <string>

namespace sprig {
class Scene;
}

struct LetterEntry {
    char letter;            // 'A'..'Z'
    const char* className;  // the scene's class, as the trace names it
    sprig::Scene* (*makeScene)();
};

constexpr int kFirstLetter = 1;
constexpr int kLetterCount = 26;

inline bool isLetterIndex(int index) { return index >= kFirstLetter && index <= kLetterCount; }
// Null outside 1..26.
const LetterEntry* letterEntry(int index);
// The index of a scene class name ("Ball" gives 2), or 0.
int letterIndexOfClass(const std::string& className);
// "letter_b" for 2, "b_bg" for its tune.
std::string letterNameEffect(int index);
std::string letterTuneEffect(int index);
