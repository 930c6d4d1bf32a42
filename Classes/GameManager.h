#pragma once
// The game's settings. Nothing is kept in memory: every getter reads and every setter writes and
// flushes a key of the engine's key-value store.
#include "LearningModes.h"

class GameManager {
public:
    // The first call in the process writes the start-up values.
    static GameManager* sharedGameManager();
    // Drops the instance so that the next call acts as the first one of a new process (tests).
    static void forgetInstance();

    void setIntialObjects();

    void setBackgroundMusic(bool on);
    bool getBackgroundMusic();
    void setSoundEffect(bool on);
    bool getSoundEffect();
    void setScore(int score);
    int getScore();
    void setCoins(int coins);
    int getCoins();
    // The learning modes; absent keys read as the defaults (the capital's name alone), and a
    // value no build wrote reads as the default too.
    void setLetterVoice(LetterVoice voice);
    LetterVoice getLetterVoice();
    void setLetterCase(LetterCase letterCase);
    LetterCase getLetterCase();
    void setSayWord(bool on);
    bool getSayWord();

private:
    GameManager() = default;
    static GameManager* m_mySingleton;
};
