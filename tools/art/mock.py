"""A mock game view put together from the generated sprites, to judge whether they read well
together at game scale (64 px a unit). Not part of the game.

    python3 tools/art/mock.py [-o /tmp/mock.png] [-s 2] [--length L]
"""
import argparse
import math
import os
import sys

# Keep the source tree free of compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Canvas  # noqa: E402
import output  # noqa: E402
import sprites_sword  # noqa: E402


def load(rel):
    return Canvas.load(os.path.join(output.SPRITES, rel))


def stretch_to(img, w, h):
    out = Canvas(w, h)
    for y in range(h):
        sy = min(int(y * img.h / h), img.h - 1)
        for x in range(w):
            sx = min(int(x * img.w / w), img.w - 1)
            i = (sy * img.w + sx) * 4
            out.px[(y * w + x) * 4:(y * w + x) * 4 + 4] = img.px[i:i + 4]
    return out


def tile_x(dst, img, y, x0=0, x1=None, start=0):
    x1 = dst.w if x1 is None else x1
    x = x0 - ((x0 - start) % img.w)
    while x < x1:
        dst.draw(img, x, y)
        x += img.w


def blit_rotated(dst, img, pivot_px, at, angle_deg, sy=1.0):
    """Draws img with its pivot (in image pixels, y down) at `at`, stretched by sy along its own y
    and turned by angle_deg counter-clockwise."""
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    r = math.hypot(img.w, img.h * sy) + 2
    for y in range(int(at[1] - r), int(at[1] + r)):
        if y < 0 or y >= dst.h:
            continue
        for x in range(int(at[0] - r), int(at[0] + r)):
            if x < 0 or x >= dst.w:
                continue
            dx, dy = x + 0.5 - at[0], y + 0.5 - at[1]
            # Undo the turn (screen y is down, so counter-clockwise on screen flips the sign).
            u = dx * ca - dy * sa
            v = dx * sa + dy * ca
            ix = int(math.floor(u + pivot_px[0]))
            iy = int(math.floor(v / sy + pivot_px[1]))
            if 0 <= ix < img.w and 0 <= iy < img.h:
                i = (iy * img.w + ix) * 4
                if img.px[i + 3] > 0:
                    dst._over((y * dst.w + x) * 4, *img.px[i:i + 4])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-o", "--out", default="/tmp/mock.png")
    ap.add_argument("-s", "--scale", type=int, default=2)
    ap.add_argument("--length", type=int, default=2)
    args = ap.parse_args()

    W, H = 768, 432  # 12 x 6.75 units
    c = Canvas(W, H)
    c.draw(stretch_to(load("backdrop/sky.png"), W, H))
    tile_x(c, load("backdrop/stars.png"), 0)
    c.draw(load("backdrop/moon.png"), 600, 40)
    tile_x(c, load("backdrop/mountains_far.png"), 150, start=-90)
    tile_x(c, load("backdrop/hills_near.png"), 220, start=-200)
    ground_y = 320
    top = load("terrain/stone_top.png")
    fill = load("terrain/stone_fill.png")
    # Ground from 0 to 7 units, a ledge at 8..12 two units higher, spikes in the gap.
    for x in range(0, 448, 64):
        c.draw(top, x, ground_y)
    c.draw(load("terrain/ledge_cap_right.png"), 448, ground_y)
    for x in range(0, 512, 64):
        c.draw(fill, x, ground_y + 64)
    tile_x(c, load("terrain/spikes.png"), ground_y + 64 + 32, 512, 576, start=512)
    c.draw(load("terrain/ledge_cap_left.png"), 576, ground_y - 128)
    for x in range(640, W, 64):
        c.draw(top, x, ground_y - 128)
    for y in range(ground_y - 64, H, 64):
        for x in range(576, W, 64):
            c.draw(fill, x, y)
    plank = load("terrain/plank.png")
    for x in range(256, 448, 64):
        c.draw(plank, x, ground_y - 120)
    c.draw(load("backdrop/grass_tuft.png"), 40, ground_y - 16)
    c.draw(load("backdrop/rock.png"), 380, ground_y - 24)
    c.draw(load("world/checkpoint_on.png"), 90, ground_y - 96)
    c.draw(load("world/checkpoint_off.png"), 700, ground_y - 128 - 96)
    c.draw(load("world/coin.png"), 300, ground_y - 160)
    c.draw(load("world/coin.png"), 330, ground_y - 160)
    c.draw(load("world/heart.png"), 360, ground_y - 160)
    c.draw(load("world/enemy_slime_0.png"), 640, ground_y - 128 - 24)
    c.draw(load("world/crate.png"), 440 - 64 - 60, ground_y - 64)
    c.draw(load("world/blacksmith_idle_0.png"), 10, ground_y - 64)
    c.draw(load("backdrop/lantern.png"), 250, ground_y - 200)
    # The hero with its sword resting on the ground ahead.
    hero_x, hero_y = 200, ground_y
    c.draw(load("hero/idle_0.png"), hero_x - 16, hero_y - 64)
    blade = load("sword/blade_%d.png" % args.length)
    hinge = (hero_x, hero_y - 32)
    blit_rotated(c, blade, (5, 64), hinge, -62, sy=sprites_sword.stretch(args.length))
    blit_rotated(c, load("sword/hilt.png"), (12, 16), hinge, -62)
    c.scaled(args.scale).save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
