"""The scene effects: each a layered sox recipe (see tools/lbassets/sfx.py for the format).

Every effect is short and levelled to -16 LUFS like the letter names, peaking at most at
-1 dBFS (some, such as a single bell strike, stay quieter under that ceiling). Lengths stay inside the
guards of the scenes that play them (a quack under 0.7 s, a splash under 0.5 s ...).
"""


def tone(recipe, at=0.0, gain=1.0, fx="", channels=1):
    layer = {"sox": recipe, "at": at, "gain": gain, "channels": channels}
    if fx:
        layer["fx"] = fx
    return layer


def knock(at, high, low, seconds=0.09, gain=1.0):
    """A small wooden or shell knock: a fast falling sine with a click of noise."""
    return [tone(f"synth {seconds} sine {high}-{low} fade q 0.002 {seconds} {seconds * 0.9:.3f}", at, gain),
            tone("synth 0.02 brownnoise fade q 0.001 0.02 0.015", at, gain * 0.5, "lowpass 2000")]


def hoof(at, gain=1.0):
    return [tone("synth 0.08 sine 260-110 fade q 0.002 0.08 0.07", at, gain),
            tone("synth 0.05 brownnoise fade q 0.002 0.05 0.04", at, gain * 0.7, "lowpass 1200")]


def speak(text, rate=1.0, at=0.0, gain=1.0, fx=""):
    """Words in the game's voice (the letter names' voice); rate below 1 is slower."""
    layer = {"speak": text, "rate": rate, "at": at, "gain": gain}
    if fx:
        layer["fx"] = fx
    return layer


def note(pitch, instrument, seconds, at=0.0, gain=1.0):
    return {"note": pitch, "instrument": instrument, "seconds": seconds, "at": at, "gain": gain}


def flat(*parts):
    layers = []
    for part in parts:
        layers += part if isinstance(part, list) else [part]
    return layers


# Noise has sharp peaks that lossy encoding overshoots; these stay clear of clipping.
NOISE_PEAK = -3.0

XYLOPHONE_SCALE = ["C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"]

EFFECTS = {
    # The rat on the plane says hello.
    "a_airplane_ontap": {"layers": [speak("Hello!", 0.9)], "fx": "silence 1 0.01 1%"},
    "b_ball_touch": {"layers": [
        tone("synth 0.28 sine 190-70 fade q 0.003 0.28 0.22"),
        tone("synth 0.04 brownnoise fade q 0.002 0.04 0.03", gain=0.6, fx="lowpass 900")]},
    "c_car_horn": {"layers": [
        tone("synth 0.2 square 415 square 523 fade q 0.01 0.2 0.03", channels=2, fx="lowpass 2200"),
        tone("synth 0.32 square 415 square 523 fade q 0.01 0.32 0.05", 0.3, channels=2, fx="lowpass 2200")]},
    # Quack-quack: a buzzy falling note through a narrow nasal band.
    "d_duck_ontap": {"layers": [
        tone("synth 0.22 sawtooth 430-300 fade q 0.008 0.22 0.09", at, gain,
             "overdrive 12 bandpass 1150 3q bandpass 1150 3q")
        for at, gain in ((0, 1.0), (0.3, 0.85))]},
    "e_elephant_sound": {"layers": [
        tone("synth 0.35 sawtooth 320-640 fade h 0.08 0.35 0.01", fx="tremolo 16 30 overdrive 10 bandpass 1100 1.2q"),
        tone("synth 1.0 sawtooth 640-470 fade q 0.01 1.0 0.5", 0.35, fx="tremolo 16 30 overdrive 10 bandpass 1100 1.2q")],
        "fx": "reverb 20"},
    "f_flower_face": {"layers": [note("E6", "bell", 0.9), note("G6", "bell", 0.9, 0.12),
                                 note("C7", "bell", 1.1, 0.24)], "fx": "reverb 30"},
    "f_flower_leaf": {"layers": [tone("synth 0.6 pinknoise fade h 0.15 0.6 0.3",
                                      fx="highpass 2500 tremolo 14 70")], "peak": NOISE_PEAK},
    "g_goat_bell": {"layers": [note("A5", "bell", 0.8), note("A5", "bell", 0.55, 0.3, 0.7)]},
    "g_goat_bleating3": {"layers": [speak("meh-eh-eh", 0.9, fx="tremolo 9 60")]},
    "g_goat_chewing": {"layers": flat(*[
        tone("synth 0.2 brownnoise fade h 0.03 0.2 0.12", at, 1.0 - 0.05 * (i % 3), "lowpass 700 tremolo 25 50")
        for i, at in enumerate([0, 0.45, 0.9, 1.4, 1.85, 2.3, 2.8, 3.25, 3.7, 4.1])])},
    "h_hen_egg": {"layers": knock(0, 1100, 450)},
    "h_hen_ontap2": {"layers": [speak("buk buk buk ba-gawk!", 1.2)]},
    "i_icecream_ontap": {"layers": [
        tone("synth 0.35 pinknoise fade h 0.05 0.35 0.2", fx="bandpass 1700 2q"),
        tone("synth 0.35 sine 350-800 fade h 0.05 0.35 0.2", gain=0.35)]},
    "j_jellyfish_ontap": {"layers": [tone("synth 0.42 sine 280-900 fade q 0.01 0.42 0.25", fx="tremolo 22 70")]},
    "k_kite_flying": {"layers": [
        tone("synth 1.3 pinknoise fade h 0.4 1.3 0.7", fx="bandpass 700 1q tremolo 1.5 60"),
        tone("synth 0.6 sine 200-600 fade q 0.01 0.6 0.35", 0.2, 0.8, "tremolo 12 60")]},
    "l_lion_roar": {"layers": [
        tone("synth 1.8 sawtooth 95-70 fade h 0.25 1.8 0.9", fx="tremolo 28 60 overdrive 20 lowpass 1500"),
        tone("synth 1.8 brownnoise fade h 0.3 1.8 0.9", gain=0.8, fx="lowpass 1000 tremolo 28 50")],
        "fx": "reverb 25"},
    "l_lion_tail": {"layers": [tone("synth 0.5 pinknoise fade h 0.2 0.5 0.28", fx="highpass 1500 bandpass 3000 1q")]},
    "m_monkey_face1": {"layers": [speak("ooh ooh, ah ah!", 1.1)]},
    "m_monkey_face2": {"layers": [speak("hee hee hee hee hee!", 1.3, fx="tremolo 7 40")]},
    "n_egg_bounce": {"layers": knock(0, 1400, 600, 0.08)},
    "o_owl_face": {"layers": [
        tone("synth 0.3 sine 400-360 fade h 0.06 0.3 0.15", fx="lowpass 1200"),
        tone("synth 0.45 sine 400-350 fade h 0.06 0.45 0.25", 0.4, fx="lowpass 1200")],
        "fx": "reverb 30"},
    "o_owl_tree": {"layers": [tone("synth 0.8 pinknoise fade h 0.2 0.8 0.4", fx="highpass 2000 tremolo 11 70")], "peak": NOISE_PEAK},
    "p_parrot_ontap2": {"layers": [
        speak("Hello!", 1.1, fx="pitch 300"),
        tone("synth 0.28 sawtooth 1300-1900 fade q 0.01 0.28 0.12", 0.75, 0.7, "overdrive 15 bandpass 2400 2q")]},
    "q_queen_crown": {"layers": [note("E7", "bell", 0.4)]},
    "q_queen_crown2": {"layers": [note("B6", "bell", 0.45)]},
    "r_rocket_ontap": {"layers": [
        tone("synth 2.2 brownnoise fade h 0.3 2.2 1.4", fx="lowpass 1800"),
        tone("synth 2.2 pinknoise fade h 0.5 2.2 1.4", gain=0.5, fx="highpass 1500"),
        tone("synth 1.8 sine 180-1100 fade h 0.3 1.8 1.2", gain=0.25)]},
    "s_spider_touch": {"layers": [
        tone("synth 0.5 sine 250-700 fade q 0.01 0.5 0.3", fx="tremolo 10 80"),
        tone("synth 0.45 sine 300-800 fade q 0.01 0.45 0.3", 0.5, 0.8, "tremolo 10 80")]},
    "t_truck_ontap": {"layers": flat(*[
        knock(at, high, low, 0.1, gain)
        for at, high, low, gain in [(0, 900, 350, 1.0), (0.09, 1100, 420, 0.8), (0.21, 780, 300, 0.9),
                                    (0.3, 1250, 500, 0.7), (0.44, 950, 380, 0.8), (0.52, 820, 330, 0.6),
                                    (0.68, 1150, 450, 0.6), (0.85, 900, 360, 0.5), (1.05, 1000, 400, 0.4),
                                    (1.3, 880, 350, 0.3)]])},
    "u_umbrella_eyewink": {"layers": [speak("hee hee!", 1.1), note("C7", "bell", 0.5, 0.55, 0.4)]},
    "u_umbrella_touch": {"layers": [tone("synth 0.14 sine 900-220 fade q 0.002 0.14 0.1")]},
    "w_whale_ontap": {"layers": [tone("synth 0.45 sine 230-420 fade h 0.1 0.45 0.25", fx="tremolo 6 30 lowpass 900")],
                      "fx": "reverb 40"},
    "w_wyd_splash": {"layers": [
        tone("synth 0.45 whitenoise fade q 0.005 0.45 0.4", fx="lowpass 3500"),
        tone("synth 0.2 sine 500-140 fade q 0.005 0.2 0.15", gain=0.7)]},
    **{f"x_xylophone_{i}": {"layers": [note(pitch, "xylophone", 0.8)]}
       for i, pitch in enumerate(XYLOPHONE_SCALE, start=1)},
    # Two strikes of a ship's bell.
    "y_yatch_ontap": {"layers": [note("G5", "bell", 0.6), note("G5", "bell", 0.55, 0.3, 0.8)]},
    "z_zebra_touch": {"layers": flat(*[
        hoof(start + offset, gain)
        for start in (0, 0.55, 1.1, 1.65, 2.2)
        for offset, gain in ((0, 0.7), (0.11, 0.85), (0.22, 1.0))])},
}
