"""The program's icon: the hero's helmet and orange scarf before a night sky, with the long sword
across it, drawn at every size desktops ask for (each size drawn, not scaled, so small ones stay
crisp).

    python3 tools/art/icon.py

Writes data/icons/hicolor/<N>x<N>/apps/leverblade.png for N in 16, 24, 32, 48, 64, 128 and 256,
and content/icon.png (64x64) that the game sets on its window.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Box, Capsule, Circle, Ellipse, Polygon, Rotate, Subtract, Union  # noqa: E402
from canvas import Canvas, mix  # noqa: E402
import output  # noqa: E402
import palette as P  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256]


def draw_icon(n):
    c = Canvas(n, n)
    s = n / 64.0  # drawn on a 64-unit grid
    # A rounded tile of night sky, lighter toward the horizon.
    tile = Box(32 * s, 32 * s, 30 * s, 30 * s, r=11 * s)
    for k in range(8):
        band = Box(32 * s, (5 + k * 8) * s, 30 * s, 5 * s)
        c.fill(band, mix(P.SKY_TOP, P.SKY_LOW, k / 7.0), clip=tile)
    c.fill(Circle(46 * s, 17 * s, 6 * s), P.hexc("#f4ecd0"), clip=tile)  # the moon
    c.fill(Circle(48.5 * s, 15.5 * s, 5.2 * s), mix(P.SKY_TOP, P.SKY_LOW, 0.25), clip=tile)

    # The sword, hilt low left, blade across to the top right: the lever the hero has.
    blade = Rotate(Box(34 * s, 30 * s, 24 * s, 2.6 * s, r=1.2 * s), -38, 34 * s, 30 * s)
    c.shaded(blade, P.STEEL, light=P.STEEL_LIGHT, dark=P.STEEL_DARK, clip=tile)
    guard = Rotate(Box(15 * s, 44.5 * s, 1.8 * s, 6 * s, r=1 * s), -38, 15 * s, 44.5 * s)
    c.fill(guard, P.GOLD, clip=tile)
    c.fill(Circle(11.5 * s, 47.5 * s, 2.6 * s), P.GOLD_DARK, clip=tile)

    # The hero's round helmet with its visor slit, and the scarf below.
    helmet = Union(Circle(30 * s, 40 * s, 12 * s), Box(30 * s, 47 * s, 12 * s, 5 * s, r=3 * s))
    c.shaded(helmet, P.HERO, light=P.HERO_LIGHT, dark=P.HERO_DARK, clip=tile)
    c.fill(Box(33 * s, 40 * s, 8 * s, 1.8 * s, r=0.9 * s), P.HERO_DARK, clip=tile)
    c.fill(Ellipse(25 * s, 34 * s, 3 * s, 4.5 * s, angle=-25), P.HERO_SHINE, opacity=0.7, clip=tile)
    scarf = Polygon([(16 * s, 52 * s), (44 * s, 52 * s), (46 * s, 58 * s), (14 * s, 58 * s)])
    c.shaded(scarf, P.SCARF, light=P.SCARF_LIGHT, dark=P.SCARF_DARK, clip=tile)
    return c


def main():
    for n in SIZES:
        path = os.path.join(output.REPO, "data", "icons", "hicolor", "%dx%d" % (n, n), "apps", "leverblade.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw_icon(n).save(path)
    draw_icon(64).save(os.path.join(output.CONTENT, "icon.png"))


if __name__ == "__main__":
    main()
