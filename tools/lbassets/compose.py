"""A small composer for the letter tunes: a seed and a few settings become a calm, cheerful
8-bar piece (melody, bass and soft off-beat chords) that loops.

The melody moves mostly by step on a major scale, lands on a chord tone at each bar line and
comes home to the tonic at the end, so the loop restarts on a fresh phrase. The first bar, the
hook, comes back in bar 3 over the same chord; bars 7 and 8 are the cadence V - I.
"""
import random

from .synth import midi

MAJOR = [0, 2, 4, 5, 7, 9, 11]
CHORDS = {"I": 0, "ii": 1, "iii": 2, "IV": 3, "V": 4, "vi": 5}
PROGRESSIONS = [  # bar 3 repeats bar 1's chord under the repeated hook
    ["I", "V", "I", "IV", "vi", "IV", "V", "I"],
    ["I", "IV", "I", "V", "vi", "ii", "V", "I"],
    ["I", "vi", "I", "V", "IV", "vi", "V", "I"],
    ["I", "ii", "I", "V", "IV", "I", "V", "I"],
    ["I", "IV", "I", "V", "IV", "iii", "V", "I"],
]
RHYTHMS = {
    4: [[1, 1, 1, 1], [2, 1, 1], [1, 1, 2], [0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 2],
        [1.5, 0.5, 1, 1], [1, 1, 0.5, 0.5, 1]],
    3: [[1, 1, 1], [2, 1], [1, 0.5, 0.5, 1], [1.5, 0.5, 1], [1, 2]],
}
ENDINGS = {4: [1, 1, 2], 3: [1, 2]}


def degree_to_midi(tonic, degree):
    octave, step = divmod(degree, 7)
    return tonic + 12 * octave + MAJOR[step]


def chord_degrees(chord):
    root = CHORDS[chord]
    return [root, root + 2, root + 4]


def _melody_bar(rng, chord, previous, rhythm, low, high):
    """Scale degrees for one bar; the first note is a chord tone near the previous note."""
    tones = [d + 7 * o for d in chord_degrees(chord) for o in (-1, 0, 1)]
    tones = [t for t in tones if low <= t <= high]
    first = min(tones, key=lambda t: (abs(t - previous), rng.random()))
    degrees = [first]
    for _ in rhythm[1:]:
        step = rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3])
        degrees.append(max(low, min(high, degrees[-1] + step)))
    return degrees


def compose(seed, tonic="C5", meter=4):
    """-> (melody, progression): melody as [(beat, beats, midi)] over 8 bars, one chord per bar."""
    rng = random.Random(seed)
    tonic = midi(tonic)
    progression = rng.choice(PROGRESSIONS)
    low, high = -3, 9
    pool = RHYTHMS[meter]
    bars, previous = [], 0
    for index, chord in enumerate(progression):
        if index == 2:
            bar = bars[0]
        else:
            rhythm = ENDINGS[meter] if index == 7 else rng.choice(pool)
            degrees = _melody_bar(rng, chord, previous, rhythm, low, high)
            if index == 7:
                degrees[-1] = 0 if abs(degrees[-2]) <= abs(degrees[-2] - 7) else 7
            bar = list(zip(rhythm, degrees))
        bars.append(bar)
        previous = bar[-1][1]

    melody, beat = [], 0.0
    for bar in bars:
        for length, degree in bar:
            melody.append((beat, length, degree_to_midi(tonic, degree)))
            beat += length
    return melody, progression


def accompaniment(progression, tonic="C5", meter=4):
    """(bass, chords): bass on the bar line, chord tones on the off-beats."""
    tonic = midi(tonic)
    bass, chords = [], []
    for bar, chord in enumerate(progression):
        start = bar * meter
        root = degree_to_midi(tonic - 24, CHORDS[chord])
        last_bar = bar == len(progression) - 1
        if meter == 4:
            bass.append((start, 2, root))
            if not last_bar:
                bass.append((start + 2, 2, degree_to_midi(tonic - 24, CHORDS[chord] + 4)))
        else:
            bass.append((start, 3 if not last_bar else 2, root))
        off_beats = range(1, meter) if not last_bar else [1]
        for beat in off_beats:
            for voice, degree in enumerate(chord_degrees(chord)[1:]):
                chords.append((voice, start + beat, 0.9, degree_to_midi(tonic - 12, degree)))
    return bass, chords
