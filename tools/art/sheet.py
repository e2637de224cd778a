"""Contact sheet: lays sprites out on a dusk-coloured background, scaled up, to look at them.

    python3 tools/art/sheet.py [-s SCALE] [-o /tmp/sheet.png] [-b sky|check|stone] PATTERN...

PATTERN is a glob relative to content/sprites (e.g. 'hero/*.png'); several patterns give several
rows, and patterns joined by commas share a row. Nothing here is part of the game.
"""
import argparse
import glob
import os
import sys

# Keep the source tree free of compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Canvas, hexc  # noqa: E402
import output  # noqa: E402

BACKGROUNDS = {
    "sky": (hexc("#2f3a78"), hexc("#2c6f7e")),
    "check": (hexc("#9a9a9a"), hexc("#6a6a6a")),
    "stone": (hexc("#5d6675"), hexc("#434a59")),
    "dark": (hexc("#120e2e"), hexc("#231d55")),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-s", "--scale", type=int, default=4)
    ap.add_argument("-o", "--out", default="/tmp/sheet.png")
    ap.add_argument("-b", "--background", default="sky", choices=sorted(BACKGROUNDS))
    ap.add_argument("-w", "--max-width", type=int, default=1600)
    ap.add_argument("patterns", nargs="+")
    args = ap.parse_args()

    rows = []
    for pattern in args.patterns:
        paths = []
        for part in pattern.split(","):
            paths += sorted(glob.glob(os.path.join(output.SPRITES, part)))
        if paths:
            rows.append([Canvas.load(p) for p in paths])
    if not rows:
        sys.exit("no sprites match")

    gap = 4
    s = args.scale
    # Break rows that are too wide at the chosen scale.
    lines = []
    for row in rows:
        line, width = [], gap
        for img in row:
            if line and width + img.w * s + gap > args.max_width:
                lines.append(line)
                line, width = [], gap
            line.append(img)
            width += img.w * s + gap
        lines.append(line)
    width = max(gap + sum(i.w * s + gap for i in line) for line in lines)
    height = gap + sum(max(i.h for i in line) * s + gap for line in lines)
    sheet = Canvas(width, height)
    c0, c1 = BACKGROUNDS[args.background]
    for y in range(height):
        for x in range(width):
            c = c0 if ((x // 16 + y // 16) % 2 == 0 or args.background == "sky") else c1
            if args.background == "sky":
                t = y / max(height - 1, 1)
                c = tuple(c0[k] + (c1[k] - c0[k]) * t for k in range(4))
            i = (y * width + x) * 4
            sheet.px[i:i + 4] = [c[0], c[1], c[2], 1.0]
    y = gap
    for line in lines:
        x = gap
        for img in line:
            big = img.scaled(s)
            sheet.draw(big, x, y)
            x += big.w + gap
        y += max(i.h for i in line) * s + gap
    sheet.save(args.out)
    print(args.out, width, "x", height)


if __name__ == "__main__":
    main()
