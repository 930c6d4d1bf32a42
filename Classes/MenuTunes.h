#pragma once
// The six menu tunes of the home screen and the letter picker, played by file path.

// Picks one of the six tunes (the pick is made whether or not music is on) and, when background
// music is on, plays it as the looping background track. With music off nothing playing is stopped.
void addMenuBackgroundMusic();
