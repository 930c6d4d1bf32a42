"""The spoken letter names, in the game's one voice (festival's HTS voice cmu_us_slt_arctic_hts).

Each name is the capital letter with a full stop: said alone, it comes out as a calm statement.
The voice speaks slower than its own pace (`rate` below 1: about half a second a name, so a
small child hears it unhurried) and two semitones lower than its own pitch (`pitch` in cents),
which makes it warmer and, measured with the recogniser, clearer.

A few names are said a little lower and slower still, where the recogniser heard the voice's
own rendering as another letter (G as J, I as Y, O as L, C as T). They stay within the range one
speaker's voice moves through.
"""

VOICE = {"rate": 0.65, "pitch": -200}

_CLEARER = {
    "C": {"rate": 0.55, "pitch": -400},
    "G": {"rate": 0.6, "pitch": -300},
    "I": {"rate": 0.6, "pitch": -300},
    "O": {"rate": 0.6, "pitch": -300},
}

LETTER_NAMES = {f"letter_{letter.lower()}": {"text": f"{letter}.", **_CLEARER.get(letter, {})}
                for letter in (chr(c) for c in range(ord("A"), ord("Z") + 1))}
