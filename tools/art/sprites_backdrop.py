"""The dusk backdrop: sky gradient, far mountains, near hills, stars, moon, and the small
decorations that stand about the course."""
import math
import random

from canvas import (Canvas, Box, Capsule, Circle, Ellipse, Polygon, Subtract, Union, clamp, fbm, mix,
                    smoothstep, with_alpha)
import output
import palette as P

WIDE = 512


def sky():
    """8x256, top to bottom: night indigo, dusk violet-blue, teal, a warm band at the horizon."""
    c = Canvas(8, 256)
    stops = [(0.0, P.SKY_TOP), (0.35, P.SKY_HIGH), (0.62, P.SKY_MID), (0.86, P.SKY_LOW), (1.0, P.SKY_HORIZON)]

    def at(t):
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                return mix(c0, c1, smoothstep(0, 1, (t - t0) / (t1 - t0)))
        return stops[-1][1]

    for y in range(256):
        col = at((y + 0.5) / 256)
        for x in range(8):
            i = (y * 8 + x) * 4
            c.px[i:i + 4] = [col[0], col[1], col[2], 1.0]
    return c


def _set(c, x, y, col, a):
    i = (y * c.w + x) * 4
    k = 1 - a
    px = c.px
    px[i] = col[0] * a + px[i] * k
    px[i + 1] = col[1] * a + px[i + 1] * k
    px[i + 2] = col[2] * a + px[i + 2] * k
    px[i + 3] = a + px[i + 3] * k


def mountains_far():
    """512x128, tiles in x: a range of jagged peaks, lit from the left, with snow on the tallest
    and haze toward their feet. The bottom rows are solid."""
    c = Canvas(WIDE, 128)
    rng = random.Random(7)
    peaks = []
    x = 0.0
    while x < WIDE:
        peaks.append((x, rng.uniform(28, 92), rng.uniform(70, 130)))
        x += rng.uniform(48, 86)
    # Back row first (smaller and hazier), then the front row.
    for row, haze in ((0, 0.45), (1, 0.0)):
        for px_, height, width in peaks:
            if row == 0:
                px_, height, width = px_ + 31, height * 0.75 + 10, width * 0.8
            top = 128 - height
            jag = random.Random(int(px_ * 13 + row))
            left = [(px_ - width / 2 + width / 2 * t, 128 - height * t + jag.uniform(-2.5, 2.5) * (1 - t))
                    for t in (0.0, 0.25, 0.5, 0.72, 0.9)]
            right = [(px_ + width / 2 - width / 2 * t, 128 - height * t + jag.uniform(-2.5, 2.5) * (1 - t))
                     for t in (0.9, 0.72, 0.5, 0.25, 0.0)]
            peak = Polygon(left + [(px_, top)] + right + [(px_ + width / 2, 130), (px_ - width / 2, 130)])
            base = mix(P.MOUNTAIN, P.SKY_MID, haze)
            c.fill(peak, base, wrap_x=True)
            # The lit face: from the summit down to a line left of the foot.
            lit = Polygon(left + [(px_, top), (px_ - width * 0.12, 128 - height * 0.45), (px_ - width * 0.05, 130),
                                  (px_ - width / 2, 130)])
            c.fill(lit, mix(P.MOUNTAIN_LIGHT, P.SKY_MID, haze), wrap_x=True)
            if height > 62:
                cap_h = (height - 50) * 0.45
                snow = Polygon([(px_ - cap_h * 0.6, top + cap_h), (px_ - cap_h * 0.25, top + cap_h * 0.75),
                                (px_, top + cap_h * 1.05), (px_ + cap_h * 0.35, top + cap_h * 0.7),
                                (px_ + cap_h * 0.6, top + cap_h), (px_, top)])
                c.fill(snow, mix(P.MOUNTAIN_SNOW, P.SKY_MID, haze), wrap_x=True)
    # Haze: the feet of the range fade toward the low sky colour.
    c.map(lambda x, y, col: (mix(col, P.SKY_LOW, 0.5 * smoothstep(70, 128, y))[:3] + (col[3],)) if col[3] else col)
    return c


def hills_near():
    """512x128, tiles in x: rolling dark hills with pines on their crests. Bottom rows solid."""
    c = Canvas(WIDE, 128)

    def crest(x):
        t = x / WIDE * 2 * math.pi
        return 70 + 12 * math.sin(t * 2 + 0.5) + 7 * math.sin(t * 5 + 1.3) + 4 * fbm(x / 32, 0.3, 3, 2, WIDE // 32)

    for x in range(WIDE):
        h = crest(x + 0.5)
        for y in range(int(h) - 1, 128):
            cov = clamp(y + 1 - h)
            if cov <= 0:
                continue
            d = y - h
            col = P.HILL_LIGHT if d < 2.0 else mix(P.HILL, P.HILL_DARK, smoothstep(0, 60, d))
            _set(c, x, y, col, cov)
    rng = random.Random(17)
    for _ in range(46):
        x = rng.uniform(0, WIDE)
        h = crest(x) + rng.uniform(2, 10)
        size = rng.uniform(0.7, 1.25)
        tree = Union(*[Polygon([(x - (7 - k * 1.6) * size, h - k * 9 * size),
                                (x, h - (k * 9 + 15) * size),
                                (x + (7 - k * 1.6) * size, h - k * 9 * size)]) for k in range(3)],
                     Box(x, h + 2, 1.2 * size, 4))
        c.fill(tree, P.HILL_DARK, wrap_x=True)
        c.fill(Polygon([(x - 1, h - 12 * size), (x, h - 33 * size), (x - 4 * size, h - 14 * size)]),
               P.HILL, opacity=0.8, wrap_x=True)
    return c


def lowland():
    """512x256, tiles in x: the valley far below the course, seen through evening mist. Two faint
    ridges of distant woods, each paler than the one before it, sink into haze that grows lighter
    toward the bottom, so where the view shows no ground it reads as depth, never as a floor: no
    edge to stand on, no stone, no dark mass. The top rows fade in over the near hills' feet."""
    c = Canvas(WIDE, 256)
    fog = mix(P.SKY_LOW, P.MANA_LIGHT, 0.3)
    fog_deep = mix(P.SKY_LOW, P.HILL_LIGHT, 0.35)
    period = WIDE // 32

    def ridge(x, base, amp, seed):
        t = x / WIDE * 2 * math.pi
        return base + amp * (0.55 * math.sin(t * 3 + seed) + 0.45 * fbm(x / 32, 0.7, seed, 3, period))

    def treeline(x, top, seed):
        # A fringe of tiny far-off crowns along a crest: bumps a few pixels high.
        return top - 3.5 * max(0.0, fbm(x / 6, 0.2, seed, 2, WIDE // 6) - 0.25)

    for x in range(WIDE):
        far_top = treeline(x + 0.5, ridge(x + 0.5, 62, 10, 5), 41)
        near_top = treeline(x + 0.5, ridge(x + 0.5, 118, 14, 11), 43)
        for y in range(256):
            # The mist that rises over the hills' feet: clear at the top, thick by row 36.
            a = smoothstep(0, 36, y)
            col = fog
            if y + 1 > far_top:
                col = mix(mix(P.HILL_LIGHT, fog, 0.62), col, 0.0 if y > far_top else 1 - (y + 1 - far_top))
                a = max(a, 0.9)
            if y + 1 > near_top:
                cov = clamp(y + 1 - near_top)
                col = mix(col, mix(P.HILL_LIGHT, fog_deep, 0.45), cov)
                a = 1.0
            # Haze pools in the valley: the lower the paler, and soft bands of mist drift across.
            band = 0.5 + 0.5 * math.sin(y / 256 * 2 * math.pi * 2.5 + fbm(x / 64, y / 40, 7, 2, WIDE // 64) * 2.0)
            col = mix(col, fog, clamp(0.55 * smoothstep(near_top, 256, y) + 0.08 * band))
            _set(c, x, y, col, a)
    return c


def stars():
    """256x256 transparent, tiles both ways: small stars to lay over the upper sky."""
    c = Canvas(256, 256)
    rng = random.Random(99)
    for _ in range(70):
        x, y = rng.uniform(0, 256), rng.uniform(0, 256)
        r = rng.choice([0.5, 0.6, 0.7, 0.9, 1.2])
        col = mix(P.WHITE, P.GOLD_LIGHT if rng.random() < 0.3 else P.MANA_LIGHT, 0.4)
        c.fill(Circle(x, y, r), with_alpha(col, rng.uniform(0.5, 0.95)), wrap_x=True)
        if r > 1.0:
            c.glow(x, y, 4.0, col, strength=0.35, wrap_x=True)
    return c


def moon():
    c = Canvas(64, 64)
    c.glow(32, 32, 31, P.GOLD_LIGHT, strength=0.35)
    disc = Circle(32, 32, 15)
    c.fill(disc, P.hexc("#f6ecd0"))
    c.fill(Subtract(disc, Circle(37, 28, 15)), P.hexc("#d8c9a6"), opacity=0.7)
    for cx, cy, r in ((27, 30, 2.6), (35, 38, 1.8), (30, 40, 1.2)):
        c.fill(Circle(cx, cy, r), P.hexc("#e0d2ae"))
    return c


def grass_tuft():
    c = Canvas(32, 16)
    rng = random.Random(3)
    for k in range(9):
        x = 5 + k * 2.7 + rng.uniform(-1, 1)
        h = rng.uniform(7, 14)
        lean = rng.uniform(-4, 4)
        blade = Polygon([(x - 1.3, 16.5), (x + lean, 16 - h), (x + 1.3, 16.5)])
        c.fill(blade, P.MOSS_LIGHT if k % 3 == 0 else (P.MOSS if k % 3 == 1 else P.MOSS_DARK))
    return c.outlined(P.INK_SOFT, radius=0.7)


def lantern():
    """24x40: a lantern hanging from a hook at the top; amber light."""
    c = Canvas(24, 40)
    c.glow(12, 24, 12, P.GOLD, strength=0.55)
    body = Canvas(24, 40)
    body.fill(Capsule(12, 0, 12, 6, 0.6), P.IRON)
    body.fill(Circle(12, 7.5, 1.8), P.IRON)
    body.fill(Polygon([(7, 13), (17, 13), (12, 9)]), P.IRON)
    glass = Box(12, 22, 4.3, 8, r=1.5)
    body.fill(glass, P.GOLD_LIGHT)
    body.fill(Box(12, 23.5, 2.2, 5, r=1.0), P.WHITE, opacity=0.85)
    for gx in (7.7, 12, 16.3):
        body.fill(Box(gx, 22, 0.7, 8.2), P.IRON)
    body.fill(Box(12, 13.8, 5.6, 1.3, r=0.6), P.IRON_LIGHT)
    body.fill(Box(12, 30.6, 5.6, 1.3, r=0.6), P.IRON_LIGHT)
    body.fill(Polygon([(9, 32), (15, 32), (12, 35)]), P.IRON)
    c.draw(body.outlined(P.INK_SOFT, radius=0.8))
    c.glow(12, 23, 5, P.WHITE, strength=0.3)
    return c


def banner():
    """32x64: a cloth banner hanging from a rod, the sword emblem in gold."""
    c = Canvas(32, 64)
    c.fill(Capsule(3, 4, 29, 4, 1.6), P.WOOD_DARK)
    c.fill(Circle(3, 4, 2.2), P.GOLD)
    c.fill(Circle(29, 4, 2.2), P.GOLD)
    cloth = Polygon([(6, 5), (26, 5), (26, 58), (16, 51), (6, 58)])

    def folds(x, y):
        return mix(P.HERO, P.HERO_DARK, 0.5 + 0.5 * math.sin((x - 6) / 20 * 2 * math.pi * 1.5))

    c.fill(cloth, folds)
    c.fill(Polygon([(6, 5), (26, 5), (26, 9), (6, 9)]), P.HERO_LIGHT)
    c.fill(Box(16, 48.8, 10, 0.8), P.GOLD_DARK, clip=cloth)
    # Emblem: a golden lozenge round an orange disc, like the hero's scarf.
    c.fill(Polygon([(16, 15), (24, 27), (16, 39), (8, 27)]), P.GOLD)
    c.fill(Polygon([(16, 18), (21.8, 27), (16, 36), (10.2, 27)]), P.HERO_DARK)
    c.fill(Circle(16, 27, 3.6), P.SCARF)
    return c.outlined(P.INK_SOFT, radius=0.9)


def rock():
    c = Canvas(32, 24)
    shape = Union(Ellipse(14, 17, 12, 8), Ellipse(21, 19, 8, 5.5), Ellipse(11, 14, 7, 6))
    c.shaded(shape, P.STONE, light=P.STONE_LIGHT, dark=P.STONE_DARK, lx=-2, ly=-2)
    c.fill(Subtract(shape, Box(16, 8, 20, 10)), P.STONE_DARK, opacity=0.4)
    c.fill(Ellipse(9, 11, 5, 2, angle=-10), P.MOSS, clip=shape)
    c.fill(Ellipse(8, 10, 3, 1, angle=-10), P.MOSS_LIGHT, clip=shape)
    return c.outlined(P.INK_SOFT, radius=0.9)


def make():
    output.sprite(sky(), "backdrop/sky.png", (0.5, 0.5), "stretch over the whole view")
    output.sprite(mountains_far(), "backdrop/mountains_far.png", (0.5, 0.0), "tiles in x; bottom rows solid")
    output.sprite(hills_near(), "backdrop/hills_near.png", (0.5, 0.0), "tiles in x; bottom rows solid")
    output.sprite(lowland(), "backdrop/lowland.png", (0.5, 0.0), "tiles in x; the misty valley under the hills")
    output.sprite(stars(), "backdrop/stars.png", (0.5, 0.5), "tiles in x and y; over the upper sky")
    output.sprite(moon(), "backdrop/moon.png", (0.5, 0.5), "")
    output.sprite(grass_tuft(), "backdrop/grass_tuft.png", (0.5, 0.0), "stands on the ground line")
    output.sprite(lantern(), "backdrop/lantern.png", (0.5, 1.0), "hangs from its hook at the top")
    output.sprite(banner(), "backdrop/banner.png", (0.5, 1.0), "hangs from its rod at the top")
    output.sprite(rock(), "backdrop/rock.png", (0.5, 0.0), "stands on the ground line")


if __name__ == "__main__":
    make()
