"""The music: one tune per letter, the violin pieces and the splash jingle.

Letter tunes are composed from a seed by tools/lbassets/compose.py (8 bars, so 14-19 s at
these tempi). They are levelled to -26 LUFS, 10 LU below the letter names and effects
(-16 LUFS), never peaking above -8 dBFS, so a letter's name always carries over its tune.
Change a seed to get a new melody for that letter.
"""

TUNE_PEAK = -8.0
TUNE_LUFS = -26.0

_LETTER_TUNES = [
    # letter, key, meter, tempo, lead instrument
    ("a", "C5", 4, 108, "musicbox"), ("b", "D5", 4, 112, "marimba"), ("c", "G4", 3, 100, "pluck"),
    ("d", "F4", 4, 104, "flute"), ("e", "A4", 3, 96, "musicbox"), ("f", "C5", 4, 100, "bell"),
    ("g", "D5", 3, 104, "marimba"), ("h", "Bb4", 4, 110, "pluck"), ("i", "Eb5", 4, 106, "musicbox"),
    ("j", "G4", 4, 102, "flute"), ("k", "A4", 4, 114, "marimba"), ("l", "F4", 3, 98, "bell"),
    ("m", "C5", 3, 104, "pluck"), ("n", "D5", 4, 100, "musicbox"), ("o", "E4", 4, 96, "flute"),
    ("p", "G4", 4, 116, "marimba"), ("q", "Bb4", 3, 100, "musicbox"), ("r", "C5", 4, 112, "pluck"),
    ("s", "A4", 4, 104, "bell"), ("t", "F4", 4, 110, "marimba"), ("u", "D5", 3, 96, "flute"),
    ("v", "G4", 3, 100, "pluck"), ("w", "Eb5", 4, 98, "musicbox"), ("x", "C5", 4, 108, "xylophone"),
    ("y", "A4", 3, 102, "marimba"), ("z", "F4", 4, 112, "pluck"),
]

LETTER_TUNES = {
    f"{letter}_bg": {"seed": f"{letter}-tune", "key": key, "meter": meter, "tempo": tempo,
                     "lead": lead, "peak": TUNE_PEAK, "lufs": TUNE_LUFS}
    for letter, key, meter, tempo, lead in _LETTER_TUNES
}

# The violin pieces replace the tune while a child bows, so they are the foreground: louder,
# still below speech.
VIOLIN_PIECES = {
    f"v_violin_{i}": {"seed": f"violin-{i}", "key": key, "meter": meter, "tempo": tempo,
                      "lead": "violin", "peak": -4.0, "lufs": -20.0}
    for i, (key, meter, tempo) in enumerate(
        [("G4", 3, 100), ("D5", 4, 136), ("A4", 3, 108), ("C5", 4, 132), ("E4", 3, 104)], start=1)
}

# About 3 s: a rising sparkle and a bright final chord. The splash plays it by its path.
JINGLES = {"splashscreen_bg": {
    "tempo": 150, "beats": 7.5, "peak": -2.0, "lufs": -18.0, "fx": "reverb 40 50 80",
    "voices": [
        {"instrument": "bell", "level": 0.8, "notes": [
            [0, 0.5, "C5"], [0.5, 0.5, "E5"], [1, 0.5, "G5"], [1.5, 0.5, "C6"],
            [2, 0.5, "E6"], [2.5, 0.5, "G6"], [3, 4.5, "C7"]]},
        {"instrument": "musicbox", "level": 0.6, "notes": [[3, 4.5, "C5"]]},
        {"instrument": "musicbox", "level": 0.5, "notes": [[3, 4.5, "E5"]]},
        {"instrument": "musicbox", "level": 0.5, "notes": [[3, 4.5, "G5"]]},
        {"instrument": "bass", "level": 0.7, "notes": [[0, 3, "C3"], [3, 4.5, "C3"]]},
    ],
}}
