"""The things that fight back or stand in the way, frame by frame: the walker (a horned violet
crawler), the shooter's moods, the breakable crate and the cuttable curtains.

Every character faces right and stands on its bottom row; the game mirrors them to turn round."""
import math

from canvas import Canvas, Box, Capsule, Circle, Ellipse, Intersect, Polygon, Rotate, Union, clamp, fbm, mix
import output
import palette as P
import sprites_world as W

# ---------------------------------------------------------------- the walker

WALKER_W, WALKER_H = 40, 44


def walker(squash=0.0, lean=0.0, step=0.0, maw=0.0, eyes=P.HAZARD_HOT, flash=0.0, melt=0.0):
    """40x44: a round violet crawler on four stubby legs, two horns, glowing eyes. `squash`
    flattens it (breathing, landing), `lean` tips it forward (attack), `step` moves the legs
    (-1..1), `maw` opens its mouth, `flash` whitens it (hurt), `melt` sinks it into a puddle."""
    c = Canvas(WALKER_W, WALKER_H)
    body = Canvas(WALKER_W, WALKER_H)
    ground = 43.5
    h = (15.5 - 3.0 * squash) * (1.0 - 0.75 * melt)
    w = (13.5 + 2.0 * squash) * (1.0 + 0.35 * melt)
    cx = 19 + 3.0 * lean
    cy = ground - 4.5 - h * (1.0 - 0.3 * melt)
    legs = []
    if melt < 0.5:
        for k, lx in enumerate((-8.5, -3.0, 3.5, 9.0)):
            phase = step if k % 2 == 0 else -step
            x = cx + lx + phase * 1.8
            lift = max(0.0, phase) * 2.0
            legs.append(Capsule(x - 0.8, cy + h * 0.6, x + 0.8 + lean * 1.2, ground - 1.5 - lift, 2.0, 1.7))
    for leg in legs:
        body.shaded(leg, P.ENEMY_DARK, light=P.ENEMY, dark=P.INK_SOFT, lx=-1, ly=-1)
    shell = Ellipse(cx, cy, w, h)
    tint = mix(P.ENEMY, P.WHITE, flash)
    body.shaded(shell, tint, light=mix(P.ENEMY_LIGHT, P.WHITE, flash), dark=P.ENEMY_DARK, lx=-2, ly=-2)
    # Ridges across the back.
    for k in range(3):
        a = -0.9 + k * 0.55
        x0, y0 = cx + math.sin(a) * w * 0.75, cy - math.cos(a) * h * 0.75
        body.fill(Capsule(x0 - 1.5, y0 + 1.0, x0 + 1.5, y0 - 1.0, 0.9), P.ENEMY_DARK, opacity=0.7)
    if melt < 0.7:
        # Horns sweep back from the brow.
        for hx, size in ((cx + w * 0.35, 1.0), (cx + w * 0.05, 0.8)):
            top = cy - h * 0.8
            horn = Polygon([(hx - 2.5 * size, top + 3), (hx + 2.5 * size, top + 2.5),
                            (hx - 3.0 * size - lean * 1.5, top - 7 * size)])
            body.shaded(horn, P.DRAGON_HORN, light=P.WHITE, dark=P.IRON_LIGHT, lx=-1, ly=-1)
        # Eyes at the front, with angry brows; the maw under them.
        ey = cy - h * 0.15
        for ex, r in ((cx + w * 0.45, 2.6), (cx + w * 0.78, 2.2)):
            body.fill(Ellipse(ex, ey, r, r * 1.15), eyes)
            body.fill(Ellipse(ex + 0.7, ey + 0.3, r * 0.4, r * 0.7), P.INK)
            body.fill(Capsule(ex - r, ey - r * 1.4, ex + r, ey - r * 0.9 + (1.0 if ex > cx + w * 0.6 else -0.2), 0.6),
                      P.ENEMY_DARK)
        if maw > 0:
            mx, my = cx + w * 0.62, cy + h * 0.45
            body.fill(Ellipse(mx, my, 4.5 + maw * 1.5, 1.0 + maw * 3.0), P.INK)
            for k in range(3):
                tx = mx - 3.5 + k * 3.5
                body.fill(Polygon([(tx - 1.0, my - 1.0 - maw * 2.2), (tx + 1.0, my - 1.0 - maw * 2.2),
                                   (tx, my + 0.5)]), P.DRAGON_HORN)
    c.draw(body.outlined(P.INK_SOFT, radius=1.0))
    if melt < 0.7 and eyes is P.HAZARD_HOT and maw > 0.5:
        c.glow(cx + w * 0.6, cy - h * 0.15, 7, P.HAZARD, strength=0.5)
    return c


def walker_frames():
    frames = {}
    frames["idle"] = [walker(squash=s) for s in (0.0, 0.35)]
    frames["move"] = [walker(step=s, squash=abs(s) * 0.15) for s in (-1.0, -0.3, 1.0, 0.3)]
    frames["attack"] = [walker(lean=0.2, squash=0.5, maw=0.3), walker(lean=1.0, maw=1.0),
                        walker(lean=0.6, maw=0.6)]
    frames["hurt"] = [walker(squash=0.6, flash=0.7, eyes=P.WHITE)]
    frames["death"] = [walker(squash=0.8, flash=0.3, eyes=P.STONE_LIGHT), walker(melt=0.5, eyes=P.STONE_LIGHT),
                       walker(melt=1.0, eyes=P.STONE_LIGHT)]
    return frames


# ---------------------------------------------------------------- the shooter

def shooter(eye=0.5, charge=0.0, flash=0.0, crumble=0.0):
    """32x48, as the world's shooter, with moods: `eye` the glow of the eye, `charge` the muzzle
    lighting up before a shot, `flash` a hurt whitening, `crumble` the totem breaking apart."""
    c = Canvas(32, 48)
    body = Canvas(32, 48)
    body.shaded(Box.from_rect(4, 40, 28, 48.5, r=2), P.STONE, light=P.STONE_LIGHT, dark=P.STONE_DARK)
    drop = crumble * 14
    stone = mix(P.STONE_DARK, P.WHITE, flash * 0.6)
    if crumble < 1.0:
        totem = Box.from_rect(7, 8 + drop, 25, 41, r=5)
        body.shaded(totem, stone, light=P.STONE, dark=P.STONE_MORTAR, lx=-1.5, ly=-1.5)
        body.fill(Box.from_rect(7, 24 + drop * 0.5, 25, 26 + drop * 0.5), P.STONE_MORTAR, opacity=0.7)
        body.shaded(Polygon([(9, 10 + drop * 1.3), (16, 1.5 + drop * 1.3), (23, 10 + drop * 1.3)]), P.ENEMY,
                    light=P.ENEMY_LIGHT, dark=P.ENEMY_DARK)
        body.shaded(Box.from_rect(20, 15 + drop, 31.5, 21.5 + drop, r=1.5), P.GOLD_DARK, light=P.GOLD,
                    dark=P.WOOD_DEEP, lx=0, ly=-1.2)
        body.fill(Box.from_rect(29.5, 16.5 + drop, 31.5, 20 + drop), P.HAZARD if charge > 0 else P.INK)
        body.fill(Ellipse(15, 18 + drop, 3.2, 2.6), P.INK)
        body.fill(Ellipse(15.6, 18 + drop, 1.8, 1.6), mix(P.STONE_MORTAR, P.HAZARD, clamp(eye)))
        body.fill(Box.from_rect(11, 31, 21, 33.5, r=1), P.STONE_MORTAR)
        if crumble > 0:
            for k in range(5):
                x = 8 + k * 4
                body.fill(Polygon([(x, 8 + drop), (x + 2, 12 + drop + k % 2 * 3), (x + 1, 16 + drop)]), P.INK, 0.8)
    # Rubble round the plinth.
    for k in range(int(crumble * 6)):
        x = 5 + k * 4.2
        body.shaded(Box(x, 38.5 - (k % 2) * 1.5, 2.2, 1.8, r=0.8, angle=k * 35), P.STONE_DARK, light=P.STONE,
                    dark=P.STONE_MORTAR)
    c.draw(body.outlined(P.INK_SOFT, radius=1.0))
    if crumble < 1.0 and eye > 0.2:
        c.glow(15.6, 18 + drop, 5, P.HAZARD_HOT, strength=0.6 * eye)
    if charge > 0:
        c.glow(31, 18, 4 + 4 * charge, P.HAZARD_HOT, strength=0.9 * charge)
    return c


def shooter_frames():
    return {
        "idle": [shooter(eye=0.4), shooter(eye=0.9)],
        "attack": [shooter(eye=1.0, charge=0.5), shooter(eye=1.0, charge=1.0)],
        "hurt": [shooter(eye=1.0, flash=1.0)],
        "death": [shooter(eye=0.2, crumble=0.3), shooter(eye=0.0, crumble=0.7), shooter(eye=0.0, crumble=1.0)],
    }


# ---------------------------------------------------------------- the crate

def crate_cracked(level):
    """64x64: the crate with splits in its planks; `level` 1 cracked, 2 split."""
    c = W.crate()
    rng_lines = [((14, 6), (22, 30), (17, 44)), ((44, 58), (38, 36), (47, 20)), ((30, 10), (33, 25))]
    for k, pts in enumerate(rng_lines[:level + 1]):
        for a, b in zip(pts, pts[1:]):
            c.fill(Capsule(a[0], a[1], b[0], b[1], 1.1), P.WOOD_DEEP)
            c.fill(Capsule(a[0] + 0.8, a[1], b[0] + 0.8, b[1], 0.4), P.INK)
    return c


def crate_pieces(t):
    """64x64: the crate bursting into planks and splinters, t from 0 to 1."""
    c = Canvas(64, 64)
    pieces = Canvas(64, 64)
    for k in range(6):
        a = -math.pi * 0.5 + (k - 2.5) * 0.55
        dist = 6 + 22 * t
        x = 32 + math.cos(a) * dist
        y = 36 + math.sin(a) * dist * 0.8 + 30 * t * t
        plank = Rotate(Box(x, y, 9 * (1 - 0.4 * t), 3.2, r=1.0), math.degrees(a) + k * 50 * t, x, y)
        pieces.shaded(plank, P.WOOD, light=P.WOOD_LIGHT, dark=P.WOOD_DARK)
    for k in range(8):
        a = k * 0.8
        x, y = 32 + math.cos(a) * (10 + 20 * t), 34 + math.sin(a) * (8 + 16 * t)
        pieces.fill(Capsule(x, y, x + 2.5, y + 1.0, 0.6), P.WOOD_DARK)
    c.draw(pieces.outlined(P.INK_SOFT, radius=1.0), opacity=1.0 - 0.5 * t)
    return c


# ---------------------------------------------------------------- cuttable curtains

def curtain(kind, sway):
    """32x128: strands hanging from a beam across the way. "vine": green tendrils with leaves
    (a level-1 cut frees it); "chain": iron chains with a hot rune (it needs a stronger cut).
    `sway` moves the strands' lower ends."""
    c = Canvas(32, 128)
    body = Canvas(32, 128)
    body.shaded(Box.from_rect(0, 0, 32, 7, r=1.5), P.WOOD_DARK, light=P.WOOD, dark=P.WOOD_DEEP)
    for k, x0 in enumerate((6, 13, 20, 27)):
        drift = sway * (1.5 + k * 0.4) * (1 if k % 2 == 0 else -1)
        steps = 16
        pts = [(x0 + drift * (i / steps) ** 2 + math.sin(i * 0.9 + k) * (0.8 if kind == "vine" else 0.0), 7 + i * 7.5)
               for i in range(steps + 1)]
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            if kind == "vine":
                body.fill(Capsule(xa, ya, xb, yb, 1.5), P.MOSS_DARK)
                body.fill(Capsule(xa - 0.6, ya, xb - 0.6, yb, 0.5), P.MOSS)
            else:
                body.shaded(Ellipse((xa + xb) / 2, (ya + yb) / 2, 2.2, 4.4), P.IRON, light=P.IRON_LIGHT, dark=P.INK)
                body.fill(Ellipse((xa + xb) / 2, (ya + yb) / 2, 0.8, 2.6), P.INK)
        if kind == "vine":
            for i in range(1, steps, 3):
                x, y = pts[i]
                side = 1 if (i + k) % 2 == 0 else -1
                body.fill(Ellipse(x + side * 2.6, y, 2.4, 1.2, angle=side * 30), P.MOSS_LIGHT if side > 0 else P.MOSS)
    if kind == "chain":
        body.shaded(Box(16, 70, 6, 8, r=2), P.HAZARD_IRON, light=P.IRON_LIGHT, dark=P.INK)
        body.fill(Polygon([(16, 64), (19, 70), (16, 76), (13, 70)]), P.HAZARD)
    c.draw(body.outlined(P.INK_SOFT, radius=1.0))
    if kind == "chain":
        c.glow(16, 70, 6, P.HAZARD_HOT, strength=0.35 + 0.2 * sway)
    return c


# ---------------------------------------------------------------- make

def make():
    for anim, frames in walker_frames().items():
        for i, f in enumerate(frames):
            output.sprite(f, "enemies/walker_%s_%d.png" % (anim, i), (0.5, 0.0), "walker: %s" % anim)
    for anim, frames in shooter_frames().items():
        for i, f in enumerate(frames):
            output.sprite(f, "enemies/shooter_%s_%d.png" % (anim, i), (0.5, 0.0),
                          "shooter: %s; the muzzle is at (31, 18) px" % anim)
    output.sprite(W.crate(), "enemies/crate_idle_0.png", (0.5, 0.5), "breakable crate")
    output.sprite(crate_cracked(1), "enemies/crate_hurt_0.png", (0.5, 0.5), "crate: cracked")
    output.sprite(crate_cracked(2), "enemies/crate_hurt_1.png", (0.5, 0.5), "crate: split")
    for i, t in enumerate((0.2, 0.55, 1.0)):
        output.sprite(crate_pieces(t), "enemies/crate_death_%d.png" % i, (0.5, 0.5), "crate: bursting")
    for kind in ("vine", "chain"):
        for i, s in enumerate((0.0, 1.0)):
            output.sprite(curtain(kind, s), "enemies/%s_curtain_%d.png" % (kind, i), (0.5, 1.0),
                          "cuttable curtain, hangs from its beam; sways")


if __name__ == "__main__":
    make()
