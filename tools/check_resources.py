#!/usr/bin/env python3
"""Checks a built resource folder against what the game plays and loads.

    check_resources.py --resources Resources [--code Classes]

- every sound name the game plays through "sounds/SoundEffects.plist" is listed, and every
  file it names and every sound played by path exists;
- no sound is silent or clipped, and every looping track runs on through its join: no more
  than 30 ms below -60 dBFS there, and no step between its last sample and its first;
- "letters.plist" lists the 26 letters, the letter pictures and shared buttons exist;
- numbered pictures of one folder or sheet (frames of one animation) share one pixel size;
- with --code, every quoted asset path in the game's sources exists.
Exits with 1 and lists every problem.
"""
import argparse
import math
import multiprocessing
import plistlib
import re
import sys
from collections import defaultdict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import png, seam, sox  # noqa: E402
from lbassets.procs import ToolError  # noqa: E402

LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
TUNES = [f"{c.lower()}_bg" for c in LETTERS] + [f"v_violin_{i}" for i in range(1, 6)]
SCENE_EFFECTS = [
    "a_airplane_ontap", "b_ball_touch", "c_car_horn", "d_duck_ontap", "e_elephant_sound",
    "f_flower_face", "f_flower_leaf", "g_goat_bell", "g_goat_bleating3", "g_goat_chewing",
    "h_hen_egg", "h_hen_ontap2", "i_icecream_ontap", "j_jellyfish_ontap", "k_kite_flying",
    "l_lion_roar", "l_lion_tail", "m_monkey_face1", "m_monkey_face2", "n_egg_bounce", "o_owl_face",
    "o_owl_tree", "p_parrot_ontap2", "q_queen_crown", "q_queen_crown2", "r_rocket_ontap",
    "s_spider_touch", "t_truck_ontap", "u_umbrella_eyewink", "u_umbrella_touch", "w_whale_ontap",
    "w_wyd_splash", *[f"x_xylophone_{i}" for i in range(1, 9)], "y_yatch_ontap", "z_zebra_touch",
]
CATALOGUE_NAMES = TUNES + [f"letter_{c.lower()}" for c in LETTERS] + SCENE_EFFECTS
PLAYED_BY_PATH = ["sounds/splashscreen_bg.mp3", "sounds/v_bg.mp3"] + [
    f"sounds/{c}_bg.mp3" for c in "bdfisx"]
REQUIRED_FILES = ["abcbutton.png", "prvbutton.png", "homebutton.png", "blankbtn.png",
                  "fonts/Architects Daughter.ttf", "fonts/BlackChancery.ttf"] + [
    f"letters/alphabets/character_{c}.png" for c in LETTERS]

SILENT_DB = -30.0      # a peak below this is heard as nothing
CLIPPED_DB = 20 * math.log10(0.999)  # a peak this high is clipped
SEAM_GAP = 0.030       # s of silence at a loop's join that a child hears as a hole
SEAM_STEP = 0.05       # a jump (of full scale 1) between a loop's last and first sample clicks
# Numbered pictures that are a set of different things, not frames of one animation.
NOT_ANIMATIONS = {"letters/images/a_cloud", "letters/kitescene/cloud", "letters/xylophonescene/s",
                  "letters/truckscene/truck", "letters/yatchscene/yatch",
                  "letters/goatscene/goatface_animation.plist:bell"}
ASSET_LITERAL = re.compile(r'"([^"%\n]+\.(?:png|plist|mp3|ogg|wav|ttf))"')


def check_catalogue(res):
    problems = []
    path = res / "sounds/SoundEffects.plist"
    try:
        sounds = plistlib.loads(path.read_bytes())["All Sounds"]
    except Exception as e:  # whatever is wrong with it, the game could not read it either
        return [f"{path}: unreadable catalogue ({e})"], {}
    for name in CATALOGUE_NAMES:
        if name not in sounds:
            problems.append(f"sounds/SoundEffects.plist: no entry {name}")
        elif not (res / "sounds" / str(sounds[name])).is_file():
            problems.append(f"sounds/SoundEffects.plist: {name} names missing file sounds/{sounds[name]}")
    for rel in PLAYED_BY_PATH:
        if not (res / rel).is_file():
            problems.append(f"{rel}: missing (played by path)")
    return problems, sounds


def _sound_problems(args):
    path, loops = args
    try:
        level = sox.stats(path)
        problems = []
        if level["peak"] < SILENT_DB:
            problems.append(f"{path.name}: silent (peak {level['peak']:.1f} dBFS)")
        if level["peak"] >= CLIPPED_DB:
            problems.append(f"{path.name}: clipped (peak {level['peak']:.2f} dBFS)")
        if loops:
            join = seam.seam(seam.decode(path))
            if join["gap"] > SEAM_GAP:
                problems.append(f"{path.name}: loop falls silent for {join['gap'] * 1000:.0f} ms at its join")
            if join["step"] > SEAM_STEP:
                problems.append(f"{path.name}: loop jumps by {join['step']:.3f} at its join")
        return problems
    except ToolError as e:
        return [str(e)]


def check_sounds(res, catalogue, pool):
    folder = res / "sounds"
    loops = {str(catalogue[n]) for n in TUNES if n in catalogue}
    files = sorted(p for p in folder.glob("*") if p.suffix in (".mp3", ".ogg", ".wav"))
    return [p for ps in pool.map(_sound_problems, [(f, f.name in loops) for f in files]) for p in ps]


def check_files(res):
    problems = [f"{rel}: missing" for rel in REQUIRED_FILES if not (res / rel).is_file()]
    try:
        order = plistlib.loads((res / "letters.plist").read_bytes())["order"]
        if order != LETTERS:
            problems.append(f"letters.plist: \"order\" must be the 26 letters A to Z, not {order}")
    except Exception as e:
        problems.append(f"letters.plist: unreadable ({e})")
    return problems


def _frame_group(name):
    m = re.fullmatch(r"(.*?)(\d+)\.png", name)
    return m.group(1) if m else None


def check_frame_sizes(res):
    """Numbered pictures of one folder, or numbered frames of one sheet, share one size."""
    groups = defaultdict(dict)
    for path in res.rglob("*.png"):
        rel = path.relative_to(res)
        prefix = _frame_group(path.name)
        if prefix is not None and prefix:
            groups[(rel.parent / prefix).as_posix()][rel.as_posix()] = png.size(path)
    for plist in res.rglob("*.plist"):
        try:
            frames = plistlib.loads(plist.read_bytes()).get("frames")
        except Exception:
            continue  # not a sheet
        if not isinstance(frames, dict):
            continue
        for name, entry in frames.items():
            prefix = _frame_group(name)
            if prefix and isinstance(entry, dict) and "sourceSize" in entry:
                groups[f"{plist.relative_to(res)}:{prefix}"][name] = entry["sourceSize"]
    problems = []
    for group, sizes in sorted(groups.items()):
        if group in NOT_ANIMATIONS or len(set(map(str, sizes.values()))) <= 1:
            continue
        listing = ", ".join(f"{Path(n).name} {s}" for n, s in sorted(sizes.items()))
        problems.append(f"{group}*: frames differ in size: {listing}")
    return problems


def sheet_frame_names(res):
    """Every frame name of the sheets in the folder: scenes look these up, not files."""
    names = set()
    for plist in res.rglob("*.plist"):
        try:
            frames = plistlib.loads(plist.read_bytes()).get("frames")
        except Exception:
            continue
        if isinstance(frames, dict):
            names.update(frames)
    return names


def check_code_paths(res, code_dir):
    problems = []
    frames = sheet_frame_names(res)
    for source in sorted(Path(code_dir).rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        for rel in sorted(set(ASSET_LITERAL.findall(source.read_text(errors="replace")))):
            if not (res / rel).is_file() and rel not in frames:
                problems.append(f"{rel}: loaded by {source.relative_to(code_dir.parent)} but missing")
    return problems


def check(res, code_dir=None, processes=None):
    res = Path(res)
    problems, catalogue = check_catalogue(res)
    with multiprocessing.Pool(processes) as pool:
        problems += check_sounds(res, catalogue, pool)
    problems += check_files(res)
    problems += check_frame_sizes(res)
    if code_dir:
        problems += check_code_paths(res, Path(code_dir))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", required=True, type=Path)
    parser.add_argument("--code", type=Path, help="game sources whose quoted asset paths must exist")
    args = parser.parse_args()
    if not args.resources.is_dir():
        sys.exit(f"error: {args.resources}: no such folder (build it with tools/build_assets.py)")
    problems = check(args.resources, args.code)
    for problem in problems:
        print(problem)
    print(f"{args.resources}: {len(problems)} problems")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
