"""The spoken letter names, in the game's one voice (festival's HTS voice cmu_us_slt_arctic_hts).

Each name is the capital letter with a full stop: said alone, it comes out as a calm statement.
The voice speaks slower than its own pace (`rate` below 1: about half a second a name, so a
small child hears it unhurried) and two semitones lower than its own pitch (`pitch` in cents),
which makes it warmer and, measured with the recogniser, clearer.

A few names are said a little lower and slower still, where the recogniser heard the voice's
own rendering as another letter (G as J, I as Y, O as L, C as T). E, the bare vowel, said alone
starts with a hard attack heard as P or B; it is said at the end of "the letter E" in the
voice's own pitch, and only the E is kept. All stay within the range one speaker's voice moves
through.
"""

VOICE = {"rate": 0.65, "pitch": -200}

_CLEARER = {
    "C": {"rate": 0.55, "pitch": -400},
    "E": {"rate": 0.6, "pitch": 0, "said_after": "the letter"},
    "G": {"rate": 0.6, "pitch": -300},
    "I": {"rate": 0.6, "pitch": -300},
    "O": {"rate": 0.6, "pitch": -300},
}

LETTER_NAMES = {f"letter_{letter.lower()}": {"text": f"{letter}.", **_CLEARER.get(letter, {})}
                for letter in (chr(c) for c in range(ord("A"), ord("Z") + 1))}

# A letter's most common first sound, cut from a word that starts with it (lbassets/sfx.py,
# render_letter_sound). Vowels and sounds that can be held are read slowly, so they last; a stop
# (b, c, d, ...) is its burst and the first few milliseconds after it, which is as close to no
# vowel as a stop can be said. X is the /ks/ that ends "fox"; Q is /kw/. M and N come from the
# end of a word, where the voice holds them three times as long as before a vowel.
_HELD = {"rate": 0.4}
_STOP = {"rate": VOICE["rate"], "onset": 0.035}
_SOUNDS = {
    "a": ("at", ["ae"], _HELD), "b": ("bed", ["b"], _STOP), "c": ("cat", ["k"], _STOP),
    "d": ("dog", ["d"], _STOP), "e": ("egg", ["eh"], _HELD), "f": ("fan", ["f"], _HELD),
    "g": ("gap", ["g"], _STOP), "h": ("hat", ["hh"], _STOP), "i": ("it", ["ih"], _HELD),
    "j": ("jam", ["jh"], _STOP), "k": ("kit", ["k"], _STOP), "l": ("lap", ["l"], _HELD),
    "m": ("hum", ["m"], {**_HELD, "skip": 2}), "n": ("sun", ["n"], {**_HELD, "skip": 2}), "o": ("ox", ["aa"], _HELD),
    "p": ("pan", ["p"], _STOP), "q": ("queen", ["k", "w"], _STOP), "r": ("red", ["r"], _HELD),
    "s": ("sun", ["s"], _HELD), "t": ("top", ["t"], _STOP), "u": ("up", ["ah"], _HELD),
    "v": ("van", ["v"], _HELD), "w": ("wet", ["w"], _STOP), "x": ("fox", ["k", "s"], {**_HELD, "skip": 2}),
    "y": ("yes", ["y"], _STOP), "z": ("zoo", ["z"], _HELD),
}
LETTER_SOUNDS = {f"phonics_{letter}": {"word": word, "phones": phones, **how}
                 for letter, (word, phones, how) in _SOUNDS.items()}

# The word each letter's scene shows, spelled as it is said.
_WORDS = {
    "a": "aeroplane", "b": "ball", "c": "car", "d": "duck", "e": "elephant", "f": "flower",
    "g": "goat", "h": "hen", "i": "ice cream", "j": "jellyfish", "k": "kite", "l": "lion",
    "m": "monkey", "n": "nest", "o": "owl", "p": "parrot", "q": "queen", "r": "rocket",
    "s": "spider", "t": "truck", "u": "umbrella", "v": "violin", "w": "whale", "x": "xylophone",
    "y": "yacht", "z": "zebra",
}
SPOKEN_WORDS = {f"word_{letter}": {"text": f"{word.capitalize()}."} for letter, word in _WORDS.items()}
