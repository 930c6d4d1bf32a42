"""The sheet packer: frame placement, error cases, and that the texture holds each frame's pixels."""
import plistlib
import random
import re
import shutil
import struct
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import pack_sheet  # noqa: E402
from lbassets import png  # noqa: E402


def write_png(path, width, height, pixel):
    """RGBA PNG where pixel(x, y) gives each (r, g, b, a)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    Path(path).write_bytes(png.SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def gap(a, b):
    """Pixels of empty space between two rectangles (x, y, w, h); negative when they overlap."""
    dx = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    dy = max(b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return max(dx, dy)


class LayoutTest(unittest.TestCase):
    CASES = {
        "one frame": {"a.png": (100, 80)},
        "equal animation frames": {f"duck{i}.png": (300, 260) for i in range(1, 8)},
        "mixed sizes": {"big.png": (900, 700), "tall.png": (120, 1500), "wide.png": (1400, 90),
                        **{f"s{i}.png": (37 + i * 11, 29 + i * 7) for i in range(12)}},
        "frame as large as allowed": {"full.png": (2044, 2044)},
    }

    def test_frames_are_apart_inside_the_texture_and_stable(self):
        for label, sizes in self.CASES.items():
            with self.subTest(label):
                width, height, placed = pack_sheet.layout(sizes)
                self.assertLessEqual(max(width, height), pack_sheet.MAX_SIDE)
                rects = {n: (*placed[n], *sizes[n]) for n in sizes}
                for n, (x, y, w, h) in rects.items():
                    self.assertGreaterEqual(min(x, y), pack_sheet.PADDING, n)
                    self.assertLessEqual(x + w + pack_sheet.PADDING, width, n)
                    self.assertLessEqual(y + h + pack_sheet.PADDING, height, n)
                names = sorted(rects)
                for i, a in enumerate(names):
                    for b in names[i + 1:]:
                        self.assertGreaterEqual(gap(rects[a], rects[b]), pack_sheet.PADDING, (a, b))
                shuffled = list(sizes.items())
                random.Random(4).shuffle(shuffled)
                self.assertEqual(pack_sheet.layout(dict(shuffled)), (width, height, placed))

    def test_what_cannot_fit_is_refused_by_name(self):
        with self.assertRaisesRegex(pack_sheet.PackError, "huge.png"):
            pack_sheet.layout({"ok.png": (10, 10), "huge.png": (2045, 10)})
        with self.assertRaisesRegex(pack_sheet.PackError, "split the sheet"):
            pack_sheet.layout({f"f{i}.png": (1000, 1000) for i in range(5)})
        with self.assertRaises(pack_sheet.PackError):
            pack_sheet.layout({})


class PackTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="packtest-"))
        self.addCleanup(shutil.rmtree, self.dir)

    def frame(self, name, width, height, seed):
        path = self.dir / name
        write_png(path, width, height, lambda x, y: ((x * 7 + seed) % 256, (y * 13) % 256,
                                                    seed * 40 % 256, (x + y + seed * 50) % 256))
        return name, path

    def test_texture_holds_every_frame_and_plist_describes_it(self):
        frames = [self.frame("duck1.png", 9, 6, 1), self.frame("duck2.png", 9, 6, 2),
                  self.frame("Egg.png", 5, 11, 3)]
        texture, plist = self.dir / "duck.png", self.dir / "duck.plist"
        width, height, placed = pack_sheet.pack(frames, texture, plist)

        sheet = plistlib.loads(plist.read_bytes())
        self.assertEqual(sheet["metadata"], {"format": 2, "size": f"{{{width},{height}}}",
                                             "textureFileName": "duck.png"})
        tw, th, texels = png.decode_rgba(texture)
        self.assertEqual((tw, th), (width, height))
        for name, path in frames:
            w, h, pixels = png.decode_rgba(path)
            x, y = placed[name]
            entry = sheet["frames"][name]
            self.assertEqual(entry, {"frame": f"{{{{{x},{y}}},{{{w},{h}}}}}", "offset": "{0,0}",
                                     "rotated": False, "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
                                     "sourceSize": f"{{{w},{h}}}"})
            for row in range(h):
                self.assertEqual(texels[y + row][4 * x:4 * (x + w)], pixels[row], (name, row))
        # The gap around a frame stays fully transparent.
        x, y = placed["Egg.png"]
        self.assertEqual(texels[y - 1][4 * x + 3], 0)

    def test_plist_is_what_the_engine_sprite_frame_cache_reads(self):
        """Only the element kinds the engine's plist reader knows, and the keys and geometry
        strings ("{{x,y},{w,h}}", "{x,y}", "{w,h}") its sprite-frame cache looks up."""
        frames = [self.frame("car.png", 6, 4, 1), self.frame("car_wheel.png", 3, 3, 2)]
        texture, plist = self.dir / "car_spritesheet.png", self.dir / "car_spritesheet.plist"
        pack_sheet.pack(frames, texture, plist)
        root = ET.fromstring(plist.read_bytes())
        known = {"plist", "dict", "key", "string", "integer", "real", "true", "false", "array"}
        self.assertLessEqual({e.tag for e in root.iter()}, known)

        def value(element):
            if element.tag == "dict":
                children = list(element)
                return {k.text: value(v) for k, v in zip(children[::2], children[1::2])}
            return {"true": True, "false": False}.get(element.tag, element.text)

        sheet = value(root[0])
        self.assertEqual(sheet["metadata"]["textureFileName"], texture.name)
        self.assertTrue((plist.parent / sheet["metadata"]["textureFileName"]).is_file())
        number = r"-?\d+"
        shapes = {"frame": rf"\{{\{{{number},{number}\}},\{{{number},{number}\}}\}}",
                  "offset": rf"\{{{number},{number}\}}", "sourceSize": rf"\{{{number},{number}\}}"}
        self.assertEqual(sorted(sheet["frames"]), ["car.png", "car_wheel.png"])
        for name, entry in sheet["frames"].items():
            for key, shape in shapes.items():
                self.assertRegex(entry[key], f"^{shape}$", (name, key))
            self.assertIs(entry["rotated"], False)

    def test_trimmed_frames_redraw_their_source_exactly(self):
        """A frame's transparent border is cut off; its box, put back where the plist's offset
        and source size say (as the engine's sprites do), gives the source pixel for pixel."""
        def framed(name, width, height, box):
            bx, by, bw, bh = box
            path = self.dir / name
            write_png(path, width, height, lambda x, y: (x * 9 % 256, y * 5 % 256, 77, 200)
                      if bx <= x < bx + bw and by <= y < by + bh else (0, 0, 0, 0))
            return name, path
        frames = [framed("odd.png", 20, 15, (3, 2, 7, 4)),     # odd margins both ways
                  framed("even.png", 16, 12, (4, 4, 8, 4)),    # centred
                  framed("edge.png", 9, 9, (0, 0, 9, 4)),      # touches three sides
                  framed("empty.png", 6, 5, (0, 0, 0, 0)),     # nothing to keep
                  self.frame("solid.png", 7, 6, 1)]
        texture, plist = self.dir / "trim.png", self.dir / "trim.plist"
        width, height, _ = pack_sheet.pack(frames, texture, plist)
        _tw, _th, texels = png.decode_rgba(texture)
        sheet = plistlib.loads(plist.read_bytes())["frames"]
        numbers = lambda text: [int(n) for n in re.findall(r"-?\d+", text)]
        for name, path in frames:
            with self.subTest(name):
                sw, sh, source = png.decode_rgba(path)
                x, y, w, h = numbers(sheet[name]["frame"])
                ox, oy = numbers(sheet[name]["offset"])
                self.assertEqual(numbers(sheet[name]["sourceSize"]), [sw, sh])
                left, bottom = (sw - w) // 2 + ox, (sh - h) // 2 + oy  # the engine's offset position
                top = sh - h - bottom
                self.assertEqual(numbers(sheet[name]["sourceColorRect"]), [left, top, w, h])
                redrawn = [bytearray(4 * sw) for _ in range(sh)]
                for row in range(h):
                    redrawn[top + row][4 * left:4 * (left + w)] = texels[y + row][4 * x:4 * (x + w)]
                self.assertEqual([bytes(r) for r in redrawn], [bytes(r) for r in source])
        self.assertEqual(numbers(sheet["odd.png"]["frame"])[2:], [8, 5])  # grown to the source's parity
        self.assertLess(width * height, sum(png.size(p)[0] * png.size(p)[1] for _, p in frames))

    def test_same_frames_give_identical_files(self):
        frames = [self.frame("a.png", 4, 4, 1), self.frame("b.png", 3, 7, 2)]
        outputs = []
        for run in ("one", "two"):
            texture, plist = self.dir / f"{run}.png", self.dir / f"{run}.plist"
            pack_sheet.pack(frames, texture, plist)
            outputs.append((texture.read_bytes(), plist.read_bytes().replace(run.encode(), b"")))
        self.assertEqual(outputs[0], outputs[1])

    def test_duplicate_frame_names_are_refused(self):
        first = self.frame("e1.png", 3, 3, 1)
        with self.assertRaisesRegex(pack_sheet.PackError, "e1.png"):
            pack_sheet.pack([first, first], self.dir / "t.png", self.dir / "t.plist")
        self.assertFalse((self.dir / "t.png").exists())


if __name__ == "__main__":
    unittest.main()
