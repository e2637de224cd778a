"""Things placed in the course: checkpoints, the end gate, pickups, enemies, the crate and its rope,
the blacksmith and his anvil."""
import math

from canvas import (Canvas, Box, Capsule, Circle, Ellipse, Grow, Intersect, Polygon, Subtract, Union,
                    clamp, fbm, mix, with_alpha)
import output
import palette as P


# ---------------------------------------------------------------- checkpoints and gate

POLE_X = 8.5


def checkpoint(on):
    """32x96: a banner on a pole standing on a stone foot. Off: a limp grey cloth and a dark gem;
    on: a golden banner flying to the right, the gem lit."""
    c = Canvas(32, 96)
    if on:
        c.glow(POLE_X, 8, 12, P.GOLD, strength=0.7)
        c.glow(20, 22, 16, P.GOLD, strength=0.25)
    body = Canvas(32, 96)
    # Stone foot.
    body.shaded(Box.from_rect(2, 86, 15, 96.5, r=2.0), P.STONE, light=P.STONE_LIGHT, dark=P.STONE_DARK)
    # Pole and finial.
    body.shaded(Box.from_rect(POLE_X - 1.8, 9, POLE_X + 1.8, 88), P.WOOD_DARK, light=P.WOOD, lx=-1.0, ly=0)
    body.fill(Box(POLE_X, 14, 2.6, 1.0, r=0.5), P.GOLD_DARK)
    gem = Ellipse(POLE_X, 7, 3.2, 4.2)
    if on:
        body.shaded(gem, P.GOLD, light=P.WHITE, dark=P.GOLD_DARK, lx=-1.0, ly=-1.0)
    else:
        body.shaded(gem, P.IRON, light=P.IRON_LIGHT, dark=P.INK, lx=-1.0, ly=-1.0)
    if on:
        # A swallow-tailed flag rippling to the right.
        top, bottom = 15.0, 40.0
        pts_top = [(POLE_X + 1.5 + t * 21, top + math.sin(t * 5.0) * 2.0) for t in [k / 8 for k in range(9)]]
        pts_bot = [(POLE_X + 1.5 + t * 21, bottom + math.sin(t * 5.0 + 0.4) * 2.0) for t in [k / 8 for k in range(9)]]
        tail = (POLE_X + 15.5, (top + bottom) / 2 + 1.8)
        flag = Polygon(pts_top + [tail] + list(reversed(pts_bot)))

        def ripple(x, y):
            return mix(P.GOLD, P.GOLD_DARK, 0.5 + 0.5 * math.sin((x - POLE_X) * 0.33 + 1.0))

        body.fill(flag, ripple)
        body.fill(Polygon(pts_top + [(p[0], p[1] + 2.4) for p in reversed(pts_top)]), P.GOLD_LIGHT)
        # Emblem: a four-pointed star, the sign of a safe place.
        body.fill(star_shape(POLE_X + 9.0, 27.5, 5.5), P.SCARF_DARK)
    else:
        # The cloth hangs limp against the pole.
        cloth = Polygon([(POLE_X + 1.5, 15), (POLE_X + 6.5, 16), (POLE_X + 5.5, 30), (POLE_X + 7.0, 46),
                         (POLE_X + 3.5, 44), (POLE_X + 1.5, 48)])
        body.shaded(cloth, P.hexc("#6b6a86"), light=P.hexc("#8a89a3"), dark=P.hexc("#4a4963"), lx=-1, ly=0)
    c.draw(body.outlined(P.INK_SOFT, radius=1.0))
    if on:
        c.glow(POLE_X, 7, 4, P.WHITE, strength=0.6)
    return c


def end_gate():
    """128x192: a stone arch whose keystone carries the dragon's sigil; a warm veil fills the
    opening. The arch stands on its bottom row."""
    c = Canvas(128, 192)
    outer = Union(Box.from_rect(8, 56, 120, 192.5), Circle(64, 60, 56))
    inner = Union(Box.from_rect(30, 64, 98, 193), Circle(64, 66, 34))
    # The veil: warm light, strongest at the threshold, fading upward inside the opening.
    veil = mix(P.GOLD_LIGHT, P.SCARF_LIGHT, 0.4)
    c.fill(inner, lambda x, y: with_alpha(veil, 0.08 + 0.5 * clamp((y - 40) / 152) ** 1.5))
    arch = Canvas(128, 192)

    def stones(x, y):
        n = fbm(x / 10, y / 10, 61, 3)
        return mix(P.STONE, P.STONE_DARK, clamp((n - 0.4) * 1.5))

    ring = Subtract(outer, inner)
    arch.shaded(ring, stones, light=P.STONE_LIGHT, dark=P.STONE_DARK, lx=-2, ly=-2)
    # Mortar joints: radial ones round the arch, level ones down the jambs.
    for k in range(9):
        a = math.pi * (k + 0.5) / 9
        x0, y0 = 64 - math.cos(a) * 35, 66 - math.sin(a) * 35
        x1, y1 = 64 - math.cos(a) * 55, 60 - math.sin(a) * 55
        arch.fill(Capsule(x0, y0, x1, y1, 0.7), P.STONE_MORTAR, clip=ring)
    for y in range(80, 192, 18):
        arch.fill(Box.from_rect(8, y, 30, y + 1.4), P.STONE_MORTAR)
        arch.fill(Box.from_rect(98, y + 9, 120, y + 10.4), P.STONE_MORTAR)
    # Keystone with the sigil: a golden eye of the dragon.
    key = Polygon([(54, 4), (74, 4), (70, 30), (58, 30)])
    arch.shaded(key, P.STONE_LIGHT, light=mix(P.STONE_LIGHT, P.WHITE, 0.3), dark=P.STONE, lx=-1.5, ly=-1.5)
    arch.fill(Ellipse(64, 16, 6, 3.5), P.GOLD)
    arch.fill(Ellipse(64, 16, 1.4, 3.2), P.INK)
    # Runes running down both jambs.
    for side in (19, 109):
        for k in range(5):
            y = 96 + k * 18
            if k % 2 == 0:
                # A chevron.
                arch.fill(Union(Capsule(side - 3, y - 3, side, y + 2, 0.8), Capsule(side, y + 2, side + 3, y - 3, 0.8)),
                          P.GOLD)
            else:
                # A hollow diamond.
                arch.fill(Subtract(Polygon([(side, y - 4.5), (side + 3.5, y), (side, y + 4.5), (side - 3.5, y)]),
                                   Polygon([(side, y - 2.2), (side + 1.6, y), (side, y + 2.2), (side - 1.6, y)])),
                          P.GOLD)
    c.draw(arch.outlined(P.INK_SOFT, radius=1.2))
    for side in (19, 109):
        for k in range(5):
            c.glow(side, 96 + k * 18, 7, P.GOLD, strength=0.35)
    return c


# ---------------------------------------------------------------- pickups

def star_shape(cx, cy, r):
    k = r * 0.3
    return Polygon([(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r), (cx - k, cy + k),
                    (cx - r, cy), (cx - k, cy - k)])


def coin(size=16):
    c = Canvas(size, size)
    s = size / 16
    disc = Circle(8 * s, 8 * s, 6.8 * s)
    c.shaded(disc, P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK, lx=-1.2 * s, ly=-1.2 * s)
    c.fill(Circle(8 * s, 8 * s, 4.4 * s), P.GOLD_DARK, opacity=0.6)
    c.fill(Circle(8 * s, 8 * s, 3.8 * s), P.GOLD)
    # A stamped star on the face.
    c.fill(star_shape(8 * s, 8 * s, 3.2 * s), P.GOLD_LIGHT)
    c.fill(Ellipse(5.6 * s, 5.0 * s, 1.4 * s, 0.8 * s, angle=-40), P.WHITE, opacity=0.85)
    return c.outlined(P.INK_SOFT, radius=0.8 * s)


def heart_shape(cx, cy, s):
    return Union(Circle(cx - 2.6 * s, cy - 1.5 * s, 3.1 * s), Circle(cx + 2.6 * s, cy - 1.5 * s, 3.1 * s),
                 Polygon([(cx - 5.55 * s, cy - 0.5 * s), (cx + 5.55 * s, cy - 0.5 * s), (cx, cy + 5.6 * s)]))


def heart(size=16):
    c = Canvas(size, size)
    s = size / 16
    h = heart_shape(size / 2, size / 2, s)
    c.shaded(h, P.HEART, light=P.HEART_LIGHT, dark=P.HEART_DARK, lx=-1.2 * s, ly=-1.2 * s)
    c.fill(Ellipse(size / 2 - 3 * s, size / 2 - 2.5 * s, 1.5 * s, 1.0 * s, angle=-30), P.WHITE, opacity=0.8)
    return c.outlined(P.INK_SOFT, radius=0.8 * s)


def bottle(size, liquid, liquid_light, liquid_dark):
    c = Canvas(size, size)
    s = size / 16
    flask = Union(Circle(8 * s, 10 * s, 5 * s), Box(8 * s, 4.5 * s, 1.8 * s, 2.5 * s, r=0.5 * s))
    c.fill(flask, P.hexc("#cfe3f0", 0.55))
    level = Box(8 * s, 12.5 * s, 6 * s, 3.2 * s)
    c.fill(Intersect(Grow(flask, -0.9 * s), level), liquid)
    c.fill(Intersect(Grow(flask, -0.9 * s), Box(8 * s, 9.6 * s, 6 * s, 0.8 * s)), liquid_light)
    c.fill(Intersect(Grow(flask, -0.9 * s), Box(10 * s, 13.5 * s, 2.5 * s, 2 * s)), liquid_dark, opacity=0.6)
    c.fill(Box(8 * s, 2.2 * s, 2.2 * s, 1.4 * s, r=0.6 * s), P.WOOD)
    c.fill(Box(8 * s, 3.8 * s, 2.4 * s, 0.5 * s), P.GOLD)
    c.fill(Ellipse(5.7 * s, 8.5 * s, 0.9 * s, 1.8 * s, angle=20), P.WHITE, opacity=0.75)
    return c.outlined(P.INK_SOFT, radius=0.8 * s)


def potion(size=16):
    return bottle(size, P.HEART, P.HEART_LIGHT, P.HEART_DARK)


def mana_orb(size=16):
    c = Canvas(size, size)
    s = size / 16
    c.glow(8 * s, 8 * s, 8 * s, P.MANA, strength=0.4)
    # A droplet of blue light.
    drop = Union(Circle(8 * s, 10 * s, 4.6 * s), Polygon([(3.7 * s, 8.6 * s), (8 * s, 1.2 * s), (12.3 * s, 8.6 * s)]))
    c.shaded(drop, P.MANA, light=P.MANA_LIGHT, dark=P.MANA_DARK, lx=-1.2 * s, ly=-1.2 * s)
    c.fill(Ellipse(6.4 * s, 9.0 * s, 1.1 * s, 1.8 * s, angle=15), P.WHITE, opacity=0.8)
    return c.outlined(P.INK_SOFT, radius=0.8 * s)


def stat_up():
    """16x16: a faceted golden gem with a plus, for permanent stat increases."""
    c = Canvas(16, 16)
    c.glow(8, 8, 8, P.GOLD, strength=0.35)
    gem = Polygon([(8, 1.2), (14, 6), (8, 14.8), (2, 6)])
    c.fill(gem, P.GOLD)
    c.fill(Polygon([(8, 1.2), (14, 6), (8, 6)]), P.GOLD_LIGHT)
    c.fill(Polygon([(8, 6), (14, 6), (8, 14.8)]), P.GOLD_DARK)
    c.fill(Polygon([(2, 6), (8, 6), (8, 14.8)]), mix(P.GOLD, P.GOLD_DARK, 0.3))
    c.fill(Union(Box(8, 7.5, 0.8, 2.6, r=0.4), Box(8, 7.5, 2.6, 0.8, r=0.4)), P.WHITE)
    return c.outlined(P.INK_SOFT, radius=0.8)


def ability_scroll():
    """16x16: a scroll tied with a red ribbon, for ability unlocks."""
    c = Canvas(16, 16)
    c.glow(8, 8, 8, P.GOLD_LIGHT, strength=0.3)
    paper = Box(8, 8, 4.5, 5.5, r=1.0, angle=-20)
    c.shaded(paper, P.hexc("#f1dfb0"), light=P.WHITE, dark=P.hexc("#c9ad74"))
    c.fill(Capsule(3.0, 4.5, 9.0, 2.3, 1.5), P.hexc("#d9c08a"))
    c.fill(Capsule(7.0, 13.7, 13.0, 11.5, 1.5), P.hexc("#d9c08a"))
    for k in range(3):
        c.fill(Capsule(5.5 + k * 0.7, 6.5 + k * 1.8, 10.0 + k * 0.7, 4.9 + k * 1.8, 0.35), P.GOLD_DARK)
    c.fill(Box(8.4, 8.6, 5.4, 0.9, angle=-20), P.HEART)
    return c.outlined(P.INK_SOFT, radius=0.8)


# ---------------------------------------------------------------- enemies

def slime(frame):
    """32x24, two frames: squashed and stretched. Violet jelly with hot orange eyes, facing right."""
    c = Canvas(32, 24)
    squash = [0.0, 1.0][frame]
    w = 13.5 - 1.8 * squash
    h = 8.5 + 2.5 * squash
    body = Union(Ellipse(16, 23.5 - h, w, h), Box.from_rect(16 - w, 20, 16 + w, 24, r=1.0))
    body = Intersect(body, Box.from_rect(0, 0, 32, 24))
    c.shaded(body, P.ENEMY, light=P.ENEMY_LIGHT, dark=P.ENEMY_DARK, lx=-1.5, ly=-1.5)
    c.fill(Ellipse(10, 23.5 - h * 1.45, 3.2, 1.7, angle=-20), P.hexc("#e9b8f5"), opacity=0.8)
    # Eyes near the front (right), with angry brows.
    ey = 23.5 - h * 1.05
    for ex in (18.5, 24.0):
        c.fill(Ellipse(ex, ey, 2.2, 2.6), P.HAZARD_HOT)
        c.fill(Ellipse(ex + 0.6, ey + 0.3, 1.0, 1.6), P.INK)
        c.fill(Capsule(ex - 2.2, ey - 3.4 + (0.9 if ex > 20 else 0), ex + 2.0, ey - 2.6 - (0.0 if ex > 20 else 0.9),
                       0.6), P.ENEMY_DARK)
    c.fill(Box.from_rect(16 - w + 1, 22.5, 16 + w - 1, 24), P.ENEMY_DARK, opacity=0.6)
    out = c.outlined(P.INK_SOFT, radius=1.0)
    return out


def shooter():
    """32x48: a stone totem on a plinth with a glowing eye and a brass muzzle facing right."""
    c = Canvas(32, 48)
    body = Canvas(32, 48)
    body.shaded(Box.from_rect(4, 40, 28, 48.5, r=2), P.STONE, light=P.STONE_LIGHT, dark=P.STONE_DARK)
    totem = Box.from_rect(7, 8, 25, 41, r=5)
    body.shaded(totem, P.STONE_DARK, light=P.STONE, dark=P.STONE_MORTAR, lx=-1.5, ly=-1.5)
    body.fill(Box.from_rect(7, 24, 25, 26), P.STONE_MORTAR, opacity=0.7)
    body.shaded(Polygon([(9, 10), (16, 1.5), (23, 10)]), P.ENEMY, light=P.ENEMY_LIGHT, dark=P.ENEMY_DARK)
    # Muzzle.
    body.shaded(Box.from_rect(20, 15, 31.5, 21.5, r=1.5), P.GOLD_DARK, light=P.GOLD, dark=P.WOOD_DEEP, lx=0, ly=-1.2)
    body.fill(Box.from_rect(29.5, 16.5, 31.5, 20), P.INK)
    # The eye and a carved mouth.
    body.fill(Ellipse(15, 18, 3.2, 2.6), P.INK)
    body.fill(Ellipse(15.6, 18, 1.8, 1.6), P.HAZARD)
    body.fill(Box.from_rect(11, 31, 21, 33.5, r=1), P.STONE_MORTAR)
    c.draw(body.outlined(P.INK_SOFT, radius=1.0))
    c.glow(15.6, 18, 5, P.HAZARD_HOT, strength=0.6)
    return c


def bolt():
    """16x8: an energy bolt flying right, with a short trail."""
    c = Canvas(16, 8)
    c.fill(Capsule(1, 4, 11, 4, 0.6, 2.2), with_alpha(P.ENEMY_LIGHT, 0.6))
    c.glow(12, 4, 4.5, P.HAZARD, strength=0.8)
    c.fill(Ellipse(12, 4, 3.3, 2.3), P.HAZARD)
    c.fill(Ellipse(12.6, 3.7, 1.6, 1.1), P.HAZARD_HOT)
    return c


# ---------------------------------------------------------------- props

def crate():
    """64x64: an iron-cornered crate of planks with a cross brace."""
    c = Canvas(64, 64)

    def grain(x, y):
        n = fbm(x / 3.0, y / 14.0, 17, 3)
        return mix(P.WOOD, P.WOOD_DARK, clamp((n - 0.35) * 0.9))

    box = Box.from_rect(1, 1, 63, 63, r=3)
    c.fill(box, P.WOOD_DEEP)
    for k in range(4):
        x0 = 5 + k * 13.5
        c.shaded(Box.from_rect(x0 + 0.5, 5, x0 + 13, 59, r=1), grain, light=P.WOOD_LIGHT, dark=P.WOOD_DARK, lx=-1,
                 ly=0)
    frame = Subtract(box, Box.from_rect(7, 7, 57, 57))
    c.shaded(frame, P.WOOD_DARK, light=P.WOOD, dark=P.WOOD_DEEP)
    brace = Polygon([(8, 52), (12, 56), (56, 12), (52, 8)])
    c.shaded(brace, P.WOOD, light=P.WOOD_LIGHT, dark=P.WOOD_DARK)
    for cx, cy in ((5, 5), (59, 5), (5, 59), (59, 59)):
        c.shaded(Box(cx, cy, 5.5, 5.5, r=1.5), P.IRON, light=P.IRON_LIGHT, dark=P.INK, lx=-1, ly=-1)
        c.fill(Circle(cx, cy, 1.2), P.IRON_LIGHT)
    return c.outlined(P.INK_SOFT, radius=1.0)


def rope():
    """8x32, tiles in y: a twisted rope for hanging things the sword can cut."""
    c = Canvas(8, 32)
    c.fill(Box.from_rect(2, -1, 6, 33), P.hexc("#c8a46a"))
    for k in range(-1, 5):
        y = k * 8
        c.fill(Polygon([(2, y), (6, y + 4), (6, y + 7), (2, y + 3)]), P.hexc("#8f6c3c"))
        c.fill(Polygon([(2, y + 4.5), (6, y + 8.5), (6, y + 9.5), (2, y + 5.5)]), P.hexc("#e6c88f"), opacity=0.7)
    c.fill(Box.from_rect(1.2, -1, 2, 33), P.INK_SOFT)
    c.fill(Box.from_rect(6, -1, 6.8, 33), P.INK_SOFT)
    return c


def vine():
    """8x32, tiles in y: a hanging vine with leaves, another cuttable tie."""
    c = Canvas(8, 32)
    for k in range(-1, 3):
        y = k * 16
        c.fill(Capsule(4 + math.sin(0) * 1.5, y, 4 + 1.5, y + 8, 1.0), P.MOSS_DARK)
        c.fill(Capsule(5.5, y + 8, 4, y + 16, 1.0), P.MOSS_DARK)
        c.fill(Ellipse(2.2, y + 5, 2.0, 1.1, angle=-30), P.MOSS)
        c.fill(Ellipse(6.0, y + 12.5, 2.0, 1.1, angle=30), P.MOSS_LIGHT)
    return c


def anvil():
    """48x32: the blacksmith's anvil on its block."""
    c = Canvas(48, 32)
    c.shaded(Box.from_rect(12, 20, 36, 32.5, r=1.5), P.WOOD_DARK, light=P.WOOD, dark=P.WOOD_DEEP)
    top = Union(Box.from_rect(10, 6, 40, 12, r=1.2), Polygon([(2, 6.5), (10, 6), (10, 10.5)]))
    waist = Polygon([(16, 12), (34, 12), (31, 17), (33, 21), (15, 21), (18, 17)])
    c.shaded(waist, P.IRON, light=P.IRON_LIGHT, dark=P.INK)
    c.shaded(top, P.IRON, light=P.IRON_LIGHT, dark=P.INK, lx=0, ly=-1.2)
    c.fill(Box.from_rect(12, 6, 38, 7.2), P.STEEL, opacity=0.8)
    c.glow(30, 7, 4, P.HAZARD, strength=0.6)
    return c.outlined(P.INK_SOFT, radius=1.0)


def blacksmith(frame):
    """32x64, facing right: a stocky smith with a grey beard, a leather apron and a hammer. Frame 1
    raises the hammer a little and lifts the chest (a breath)."""
    c = Canvas(32, 64)
    b = [0.0, -0.8][frame]
    hammer_up = [0.0, 1.0][frame]
    # Legs and boots.
    for lx_ in (12.5, 19.5):
        c.fill(Box.from_rect(lx_ - 2.8, 46, lx_ + 2.8, 60), P.hexc("#3d3a4a"))
        c.fill(Box.from_rect(lx_ - 3.2, 58.5, lx_ + 4.0, 64.5, r=1.5), P.LEATHER_DARK)
    # Back arm.
    c.fill(Capsule(10.5, 31 + b, 8.5, 43 + b, 3.0, 2.6), P.SKIN_DARK)
    # Body: a broad shirt with the apron over it.
    torso = Union(Box(16, 38 + b, 9.0, 9.5, r=5), Ellipse(16, 33 + b, 10, 6.5))
    c.shaded(torso, P.SHIRT, light=P.hexc("#b25444"), dark=P.hexc("#5e2620"))
    apron = Polygon([(9.5, 33 + b), (22.5, 33 + b), (23.5, 52), (8.5, 52)])
    c.shaded(apron, P.APRON, light=P.hexc("#8c6042"), dark=P.LEATHER_DARK, lx=-1.2, ly=0)
    c.fill(Box(16, 44.5 + b, 7.5, 1.1), P.LEATHER_DARK)
    c.fill(Box(20, 44.5 + b, 1.2, 1.3), P.GOLD)
    # Head: bald crown, big nose, grey beard over the chest.
    hx, hy = 17, 19.5 + b
    c.shaded(Circle(hx, hy, 7.2), P.SKIN, light=P.hexc("#f3c79f"), dark=P.SKIN_DARK)
    c.fill(Ellipse(hx - 2.5, hy - 4.5, 2.2, 1.2, angle=-25), P.WHITE, opacity=0.5)
    c.fill(Ellipse(hx - 6.4, hy + 0.5, 1.6, 2.4), P.SKIN_DARK)
    beard = Polygon([(hx - 6.5, hy + 1), (hx + 7.5, hy + 1), (hx + 6.5, hy + 11), (hx + 1, hy + 16),
                     (hx - 4, hy + 12), (hx - 7, hy + 5)])
    c.shaded(beard, P.BEARD, light=P.hexc("#b8bcc6"), dark=P.BEARD_DARK, lx=-1.0, ly=-1.0)
    c.fill(Ellipse(hx + 5, hy + 2.5, 2.5, 1.2), P.BEARD_DARK)
    c.fill(Ellipse(hx + 6.6, hy, 1.8, 1.7), P.hexc("#d48f68"))
    c.fill(Box(hx + 3.6, hy - 2.6, 1.0, 1.0, r=0.5), P.INK)
    c.fill(Capsule(hx + 1.8, hy - 4.6, hx + 5.8, hy - 4.2, 0.9), P.BEARD_DARK)
    # Front arm holding the hammer.
    hand = (22.0, 40.0 + b - 3.0 * hammer_up)
    c.shaded(Capsule(20.5, 31 + b, hand[0], hand[1], 3.0, 2.7), P.SKIN, light=P.hexc("#f3c79f"), dark=P.SKIN_DARK)
    angle = -25 - 30 * hammer_up
    rad = math.radians(angle)
    hx2, hy2 = hand[0] + math.cos(rad) * 10, hand[1] + math.sin(rad) * 10
    c.fill(Capsule(hand[0] - math.cos(rad) * 2, hand[1] - math.sin(rad) * 2, hx2, hy2, 1.0), P.WOOD)
    c.shaded(Box(hx2, hy2, 3.8, 2.4, r=0.8, angle=angle + 90), P.IRON, light=P.IRON_LIGHT, dark=P.INK)
    c.fill(Circle(hand[0], hand[1], 2.6), P.SKIN)
    return c.outlined(P.INK_SOFT, radius=1.1)


def make():
    output.sprite(checkpoint(False), "world/checkpoint_off.png", (POLE_X / 32, 0.0), "pivot at the pole's foot")
    output.sprite(checkpoint(True), "world/checkpoint_on.png", (POLE_X / 32, 0.0), "pivot at the pole's foot")
    output.sprite(end_gate(), "world/end_gate.png", (0.5, 0.0), "stands on the ground line")
    output.sprite(coin(), "world/coin.png", (0.5, 0.5), "money")
    output.sprite(heart(), "world/heart.png", (0.5, 0.5), "recovery: hit points")
    output.sprite(potion(), "world/potion.png", (0.5, 0.5), "recovery: a potion")
    output.sprite(mana_orb(), "world/mana_orb.png", (0.5, 0.5), "recovery: mana")
    output.sprite(stat_up(), "world/stat_up.png", (0.5, 0.5), "permanent stat increase")
    output.sprite(ability_scroll(), "world/ability_scroll.png", (0.5, 0.5), "ability unlock")
    for f in range(2):
        output.sprite(slime(f), "world/enemy_slime_%d.png" % f, (0.5, 0.0), "walking enemy, 0.3 s a frame")
    output.sprite(shooter(), "world/shooter.png", (0.5, 0.0), "fires to the right; the muzzle is at (31, 18) px")
    output.sprite(bolt(), "world/bolt.png", (0.75, 0.5), "flies to the right; pivot at its head")
    output.sprite(crate(), "world/crate.png", (0.5, 0.5), "")
    output.sprite(rope(), "world/rope.png", (0.5, 1.0), "tiles in y; cuttable")
    output.sprite(vine(), "world/vine.png", (0.5, 1.0), "tiles in y; cuttable")
    output.sprite(anvil(), "world/anvil.png", (0.5, 0.0), "stands on the ground line")
    for f in range(2):
        output.sprite(blacksmith(f), "world/blacksmith_idle_%d.png" % f, (0.5, 0.0), "0.6 s a frame")


if __name__ == "__main__":
    make()
