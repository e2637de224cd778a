"""Terrain tiles: slate stone with a moss top (what can be stood on), plain stone fill, warm wooden
planks for one-way platforms, glowing spikes, and ledge caps."""
import math
import random

from canvas import Canvas, Box, Capsule, Circle, Polygon, fbm, mix, value_noise, with_alpha, clamp
import output
import palette as P

T = 64


def _stone_rows(c, seed, rows, texture_seed, wrap_y=False):
    """Fills the canvas with mortar and rows of irregular stones. rows: list of (top, bottom)."""
    rng = random.Random(seed)
    c.fill(Box.from_rect(-2, -2, c.w + 2, c.h + 2), P.STONE_MORTAR)
    for top, bottom in rows:
        x = rng.uniform(0, 20)
        widths = []
        total = 0.0
        while total < c.w - 14:
            wdt = rng.choice([14, 18, 22, 26, 30])
            widths.append(wdt)
            total += wdt
        scale = c.w / total
        for wdt in widths:
            wdt *= scale
            tint = rng.uniform(-0.12, 0.12)
            base = mix(P.STONE, P.STONE_LIGHT if tint > 0 else P.STONE_DARK, abs(tint) * 2.5)
            stone = Box.from_rect(x + 1.0, top + 1.0, x + wdt - 1.0, bottom - 1.0, r=rng.uniform(2.0, 4.0))
            nseed = texture_seed + int(x)

            def texture(px, py, base=base, nseed=nseed):
                n = fbm(px / 8.0, py / 8.0, nseed, 3, T // 8, (T // 8) if wrap_y else 0)
                return mix(base, P.STONE_DARK, clamp((n - 0.45) * 1.2))

            c.shaded(stone, texture, light=mix(base, P.STONE_LIGHT, 0.8), dark=mix(base, P.STONE_MORTAR, 0.5),
                     lx=-1.5, ly=-1.5, wrap_x=True)
            # A few pits and a crack now and then.
            for _ in range(rng.randint(0, 2)):
                px_ = x + rng.uniform(3, wdt - 3)
                py_ = rng.uniform(top + 3, bottom - 3)
                c.fill(Circle(px_, py_, rng.uniform(0.6, 1.2)), P.STONE_DARK, opacity=0.8, wrap_x=True)
            if rng.random() < 0.3:
                cx0 = x + rng.uniform(4, wdt - 4)
                c.fill(Capsule(cx0, top + 2, cx0 + rng.uniform(-3, 3), top + (bottom - top) * 0.6, 0.45),
                       P.STONE_MORTAR, opacity=0.7, wrap_x=True)
            x += wdt


# Deep stone is a shade darker than the stone just under the moss: the surface is always the
# brightest band, and a stone_top tile fades into stone_fill without a step.
DEPTH_SHADE = 0.16


def _darken(c, fn):
    c.map(lambda x, y, col: (col[0] * fn(y), col[1] * fn(y), col[2] * fn(y), col[3]))


def stone_fill():
    c = Canvas(T, T)
    _stone_rows(c, 11, [(0, 16), (16, 32), (32, 48), (48, 64)], 300, wrap_y=True)
    _darken(c, lambda y: 1 - DEPTH_SHADE)
    return c


def _moss_line(x, seed):
    """How far the moss hangs down at x (periodic over the tile)."""
    n = value_noise(x / 8.0, 0.5, seed, T // 8)
    drip = max(0.0, math.sin(x / T * 2 * math.pi * 3 + 0.7)) ** 6 * 5.0
    return 6.0 + n * 3.0 + drip


def _moss(c, seed, clip=None):
    # Moss body: a wavy band along the top, with a soft shadow on the stone beneath it.
    pts = [(x, _moss_line(x, seed)) for x in range(0, T + 1, 2)]
    band = Polygon([(-1, -2), (T + 1, -2)] + [(x, y) for x, y in reversed(pts)] + [(-1, pts[0][1])])
    shadow = Polygon([(-1, -2), (T + 1, -2)] + [(x, y + 2.5) for x, y in reversed(pts)] + [(-1, pts[0][1] + 2.5)])
    c.fill(shadow, P.STONE_MORTAR, opacity=0.55, clip=clip)

    def moss_color(px, py):
        n = fbm(px / 4.0, py / 4.0, seed + 7, 2, T // 4, 0)
        return mix(P.MOSS, P.MOSS_DARK, clamp(py / 10.0) * 0.8 + (n - 0.5) * 0.5)

    c.fill(band, moss_color, clip=clip)
    # The standing line: two bright rows right at the top edge, so the walkable surface reads.
    c.fill(Box.from_rect(-1, 0, T + 1, 2.2), P.MOSS_LIGHT, clip=clip)
    rng = random.Random(seed)
    for _ in range(14):
        x = rng.uniform(0, T)
        c.fill(Circle(x, rng.uniform(2.5, 5.0), rng.uniform(0.6, 1.3)), P.MOSS_LIGHT, opacity=0.8, wrap_x=True,
               clip=clip)


def stone_top():
    c = Canvas(T, T)
    _stone_rows(c, 23, [(3, 22), (22, 42), (42, 64)], 500)
    _darken(c, lambda y: 1 - DEPTH_SHADE * (y + 0.5) / T)
    _moss(c, 41)
    return c


def ledge_cap(side):
    """A stone_top tile whose outer side (left or right) is an edge: a rounded top corner, moss
    draping over it and a darker face."""
    c = Canvas(T, T)
    _stone_rows(c, 37, [(3, 22), (22, 42), (42, 64)], 700)
    _darken(c, lambda y: 1 - DEPTH_SHADE * (y + 0.5) / T)
    # Darken the outer face a little.
    c.fill(Box.from_rect(-1, 0, 5, T), P.STONE_MORTAR, opacity=0.55)
    _moss(c, 53)
    # Moss draping down the outer face.
    drape = Polygon([(-1, 0), (6, 0), (5.0, 8), (4.0, 15), (2.5, 22), (1.5, 26), (-1, 27)])
    c.fill(drape, P.MOSS)
    c.fill(Polygon([(-1, 0), (3, 0), (2.2, 12), (0.8, 20), (-1, 22)]), P.MOSS_LIGHT)
    # Cut the rounded top corner.
    corner = Box.from_rect(0, 0, T + 20, T + 20, r=7)
    cut = Canvas(T, T)
    cut.fill(corner, P.WHITE)
    for i in range(T * T):
        a = cut.px[i * 4 + 3]
        for k in range(4):
            c.px[i * 4 + k] *= a
    return mirror(c) if side == "right" else c


def mirror(c):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            i = (y * c.w + x) * 4
            j = (y * c.w + (c.w - 1 - x)) * 4
            out.px[j:j + 4] = c.px[i:i + 4]
    return out


def plank():
    """64x16: two boards laid end to end; the top edge is the surface. Thinner and warmer than
    stone, with gaps beneath, so a one-way platform never looks like solid ground."""
    c = Canvas(T, 16)
    board_h = 10.5

    def grain(px, py):
        n = fbm(px / 16.0, py / 1.6, 90, 3, T // 16, 0)
        return mix(P.WOOD, P.WOOD_DARK, clamp((n - 0.35) * 0.9))

    for x0 in (0, 32):
        board = Box.from_rect(x0 + 0.6, 0, x0 + 31.4, board_h, r=1.6)
        c.shaded(board, grain, light=P.WOOD_LIGHT, dark=P.WOOD_DARK, lx=0.0, ly=-1.6)
        c.fill(Box.from_rect(x0 + 0.6, 0, x0 + 31.4, 1.4, r=0.6), P.WOOD_LIGHT)
        for nx in (x0 + 3.5, x0 + 28.5):
            c.fill(Circle(nx, 5.5, 1.1), P.IRON)
            c.fill(Circle(nx - 0.3, 5.2, 0.4), P.IRON_LIGHT)
        # A knot in each board.
        c.fill(Circle(x0 + (11 if x0 == 0 else 21), 6.5, 1.6), P.WOOD_DARK, opacity=0.7)
    # The cross beam under the boards, with gaps: light passes between the supports.
    beam = Box.from_rect(-1, board_h - 0.5, T + 1, board_h + 2.5, r=1.0)
    c.fill(beam, P.WOOD_DEEP)
    for bx in (16, 48):
        c.fill(Polygon([(bx - 4, board_h + 2), (bx + 4, board_h + 2), (bx + 1.5, 15.8), (bx - 1.5, 15.8)]),
               P.WOOD_DEEP)
    return c.outlined(P.INK_SOFT, radius=0.9, wrap_x=True)


def spikes():
    """64x32: four spikes glowing from a dark red root to a white-hot tip, over a smouldering base
    bar; tiles horizontally."""
    c = Canvas(T, 32)
    glow = Canvas(T, 32)
    glow.fill(Box.from_rect(-1, 8, T + 1, 33), lambda x, y: with_alpha(P.HAZARD, 0.5 * clamp((y - 8) / 20) ** 2),
              mode="add")
    c.draw(glow)
    body = Canvas(T, 32)

    def heat(px, py):
        t = clamp(1 - (py - 2) / 23.0)
        if t < 0.55:
            return mix(P.HAZARD_IRON, P.HAZARD_DEEP, t / 0.55)
        if t < 0.85:
            return mix(P.HAZARD_DEEP, P.HAZARD, (t - 0.55) / 0.3)
        return mix(P.HAZARD, P.HAZARD_HOT, (t - 0.85) / 0.15)

    for k in range(4):
        cx = 8 + 16 * k
        spike = Polygon([(cx - 7.4, 27), (cx, 1.5), (cx + 7.4, 27)])
        body.fill(spike, heat, wrap_x=True)
        # The shaded right flank and a hot edge on the left one.
        body.fill(Polygon([(cx + 0.4, 6), (cx + 7.4, 27), (cx + 1.6, 27)]), P.HAZARD_IRON, opacity=0.45,
                  wrap_x=True)
        body.fill(Polygon([(cx - 0.7, 4.5), (cx, 1.5), (cx - 6.2, 26), (cx - 7.0, 26)]), P.HAZARD, opacity=0.8,
                  wrap_x=True)
        body.fill(Polygon([(cx - 1.7, 8.5), (cx, 1.5), (cx + 1.2, 8.5)]), P.HAZARD_HOT)
    base = Box.from_rect(-2, 24, T + 2, 32.5, r=1.5)
    body.fill(base, P.HAZARD_IRON)
    body.fill(Box.from_rect(-2, 24, T + 2, 25.3), P.hexc("#5a3a42"))
    rng = random.Random(5)
    for _ in range(7):
        x = rng.uniform(0, T)
        body.fill(Capsule(x, rng.uniform(27, 30), x + rng.uniform(2, 6), rng.uniform(27, 31), 0.55), P.HAZARD,
                  wrap_x=True)
    c.draw(body.outlined(P.INK_SOFT, radius=0.9, wrap_x=True))
    for k in range(4):
        c.glow(8 + 16 * k, 3.0, 5.0, P.HAZARD_HOT, strength=0.9, wrap_x=True)
        c.glow(8 + 16 * k, 10.0, 9.0, P.HAZARD, strength=0.35, wrap_x=True)
    return c


def make():
    output.sprite(stone_top(), "terrain/stone_top.png", (0.5, 1.0), "tiles in x; the top row is the ground line")
    output.sprite(stone_fill(), "terrain/stone_fill.png", (0.5, 0.5), "tiles in x and y")
    output.sprite(ledge_cap("left"), "terrain/ledge_cap_left.png", (0.5, 1.0), "left end of a stone_top run")
    output.sprite(ledge_cap("right"), "terrain/ledge_cap_right.png", (0.5, 1.0), "right end of a stone_top run")
    output.sprite(plank(), "terrain/plank.png", (0.5, 1.0), "one-way platform; tiles in x; top row is the surface")
    output.sprite(spikes(), "terrain/spikes.png", (0.5, 0.0), "hazard; tiles in x; stands on its bottom row")


if __name__ == "__main__":
    make()
