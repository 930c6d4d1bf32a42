#pragma once
// The six menu tunes of the home screen and the letter picker, played by file path.

// Picks one of the six tunes (the pick is made whether or not music is on) and, when background
// music is on, plays it as the looping background track. With music off nothing playing is stopped.
void addMenuBackgroundMusic();

// Music on in the grown-ups page (opened with music on, or its switch turned on): a paused track
// continues from where it stopped, and when none sounds or waits (music was off since launch, so
// no tune ever started) a menu tune starts at once.
void resumeOrStartMenuMusic();
