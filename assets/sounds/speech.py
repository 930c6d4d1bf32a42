"""The spoken letter names. espeak-ng says a bare capital letter as the letter's name."""

VOICE = {"voice": "en-us+f3", "speed": 130, "pitch": 70}

LETTER_NAMES = {f"letter_{chr(c).lower()}": chr(c) for c in range(ord("A"), ord("Z") + 1)}
