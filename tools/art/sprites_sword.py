"""The sword: five blades, one per length, and the hilt.

The game stretches the blade model along y by 1 + 1.1 L (1 + 1.2 L for the last form, L = 4), so
each blade is painted at its on-screen proportions on a tall canvas and then squashed back to 64
rows: after the game's stretch, runes are round and the tip keeps its shape.
"""
from canvas import Canvas, Box, Capsule, Circle, Ellipse, Polygon, Union, mix, with_alpha
import output
import palette as P

BLADE_W = 10
BLADE_H = 64
FORMS = 5
GROWTH = 1.1
LAST_FORM_GROWTH = 1.2


def stretch(length):
    inc = LAST_FORM_GROWTH if length >= FORMS - 1 else GROWTH
    return 1 + inc * length


class BladeStyle:
    def __init__(self, half_width, steel, edge, fuller, runes, rune_color, glow, tip_len, guard_glow=0.0):
        self.half_width = half_width
        self.steel = steel
        self.edge = edge
        self.fuller = fuller          # draws the central groove
        self.runes = runes            # number of rune glyphs along the blade
        self.rune_color = rune_color
        self.glow = glow              # 0..1 soft halo around the blade
        self.tip_len = tip_len        # on-screen pixels of the taper
        self.guard_glow = guard_glow


STYLES = [
    # A plain, slightly dull blade.
    BladeStyle(2.3, mix(P.STEEL, P.STEEL_DARK, 0.35), P.STEEL, False, 0, None, 0.0, 9),
    # Polished, with a fuller.
    BladeStyle(2.4, P.STEEL, P.STEEL_LIGHT, True, 0, None, 0.0, 12),
    # Engraved golden runes.
    BladeStyle(2.5, P.STEEL, P.STEEL_LIGHT, True, 4, P.RUNE_GOLD, 0.0, 15),
    # The runes wake and glow.
    BladeStyle(2.6, mix(P.STEEL, P.STEEL_LIGHT, 0.3), P.STEEL_LIGHT, True, 7, P.RUNE, 0.35, 18),
    # The legendary form: pale gold steel, a river of runes and a halo.
    BladeStyle(2.9, mix(P.STEEL_LIGHT, P.GOLD_LIGHT, 0.35), P.WHITE, True, 16, P.RUNE, 0.85, 26, 1.0),
]


def _rune(c, cx, cy, kind, color):
    """One small glyph, about 3 by 6 on-screen pixels, built from strokes."""
    strokes = [
        [(0, -3, 0, 3), (0, -1, 1.2, -2.6)],
        [(0, -3, 0, 3), (-1.1, 0, 1.1, -1.5)],
        [(-1.1, -2.8, 1.1, 2.8), (1.1, -2.8, -1.1, 2.8)],
        [(0, -3, 0, 3), (-1.1, 1.2, 1.1, 1.2), (-1.1, -1.2, 0, -2.4)],
        [(-1.0, -2.8, 1.0, 0), (1.0, 0, -1.0, 2.8)],
        [(0, -3, 0, 3), (1.1, -2.8, -1.1, -0.6)],
    ][kind % 6]
    shape = Union(*[Capsule(cx + a, cy + b, cx + d, cy + e, 0.55) for a, b, d, e in strokes])
    c.fill(shape, color)


def draw_blade(length):
    st = STYLES[length]
    s = stretch(length)
    tall = int(round(BLADE_H * s))
    c = Canvas(BLADE_W, tall)
    cx = BLADE_W / 2
    hw = st.half_width
    tip = st.tip_len
    # Blade outline: straight edges, then a taper to the point at the top.
    body = Polygon([(cx - hw, tall + 2), (cx - hw, tip), (cx, 0.5), (cx + hw, tip), (cx + hw, tall + 2)])
    if st.glow > 0:
        halo = Canvas(BLADE_W, tall)
        halo.fill(Capsule(cx, tip * 0.6, cx, tall, hw + 2.2, hw + 1.5),
                  with_alpha(P.RUNE if length < FORMS - 1 else P.GOLD_LIGHT, 0.35 * st.glow))
        halo.fill(Capsule(cx, tip * 0.6, cx, tall, hw + 1.2), with_alpha(P.RUNE, 0.35 * st.glow))
        c.draw(halo)
    blade = Canvas(BLADE_W, tall)
    blade.fill(body, st.steel)
    # The bevel: the right half is a shade darker, as if lit from the left.
    blade.fill(Polygon([(cx, tall + 2), (cx, 0.5), (cx + hw, tip), (cx + hw, tall + 2)]),
               mix(st.steel, P.STEEL_DARK, 0.45))
    # Bright cutting edge on the lit side.
    blade.fill(Polygon([(cx - hw, tall + 2), (cx - hw, tip), (cx, 0.5), (cx - hw + 0.9, tip + 1),
                        (cx - hw + 0.9, tall + 2)]), st.edge)
    if st.fuller:
        fuller_top = tip + 8
        blade.fill(Capsule(cx, fuller_top, cx, tall - 3, 0.75), mix(P.STEEL_DARK, P.INK, 0.25))
        blade.fill(Capsule(cx - 0.8, fuller_top + 1, cx - 0.8, tall - 4, 0.3), st.edge, opacity=0.6)
    if length == 0:
        # A few nicks in the edge of the first, plain blade.
        for y in (0.35, 0.62, 0.8):
            blade.fill(Circle(cx - hw - 0.2, tall * y, 0.9), P.STEEL_DARK)
    if st.runes:
        top = tip + 10
        bottom = tall - 10
        for k in range(st.runes):
            ry = top + (bottom - top) * (k + 0.5) / st.runes
            _rune(blade, cx, ry, k * 5 + length, st.rune_color)
    # A soft outline; the top of a last-form blade also gets a sparkle.
    c.draw(blade.outlined(P.INK_SOFT, radius=0.8))
    if st.glow > 0:
        for k in range(st.runes):
            ry = tip + 10 + (tall - 20 - tip) * (k + 0.5) / st.runes
            c.glow(cx, ry, 4.5, st.rune_color, strength=0.45 * st.glow)
    if length == FORMS - 1:
        c.glow(cx, tip * 0.5, 5.0, P.WHITE, strength=0.9)
        c.fill(Capsule(cx, 0.5, cx, tip * 1.1, 0.35), P.WHITE, opacity=0.9)
    return c.resized_rows(BLADE_H)


def draw_hilt():
    # 24x32, the hinge (the blade's base) in the middle: guard across it, grip and pommel below.
    c = Canvas(24, 32)
    cy = 16.0
    grip = Box(12, cy + 5.5, 1.9, 5.0, r=1.0)
    c.fill(grip, P.LEATHER)
    for k in range(4):
        c.fill(Capsule(10.2, cy + 2.3 + k * 2.3, 13.8, cy + 1.3 + k * 2.3, 0.55), P.LEATHER_DARK)
    c.shaded(Circle(12, cy + 12.0, 2.9), P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK, lx=-0.8, ly=-0.8)
    guard = Union(Box(12, cy, 7.5, 1.6, r=1.4), Circle(4.7, cy - 0.8, 1.8), Circle(19.3, cy - 0.8, 1.8))
    c.shaded(guard, P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK, lx=0.0, ly=-0.9)
    c.shaded(Ellipse(12, cy - 0.3, 2.6, 2.6), P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK, lx=-0.7, ly=-0.7)
    c.fill(Circle(12, cy - 0.3, 1.2), P.HAZARD)
    c.fill(Circle(11.6, cy - 0.8, 0.45), P.HAZARD_HOT)
    return c.outlined(P.INK_SOFT, radius=1.0)


def make():
    for length in range(FORMS):
        output.sprite(draw_blade(length), "sword/blade_%d.png" % length, (0.5, 0.0),
                      "length %d; drawn for a y stretch of %.1f" % (length, stretch(length)))
    output.sprite(draw_hilt(), "sword/hilt.png", (0.5, 0.5), "the guard's centre is the hinge")


def preview(path="/tmp/blades.png"):
    """The blades as the game shows them: stretched back by their length factor."""
    blades = [draw_blade(k) for k in range(FORMS)]
    tall = [b.copy() for b in blades]
    out_h = int(BLADE_H * stretch(FORMS - 1)) + 40
    sheet = Canvas(FORMS * 24 + 24, out_h)
    for y in range(out_h):
        for x in range(sheet.w):
            i = (y * sheet.w + x) * 4
            sheet.px[i:i + 4] = [0.18, 0.23, 0.47, 1.0]
    hilt = draw_hilt()
    for k, b in enumerate(tall):
        s = stretch(k)
        h = int(round(BLADE_H * s))
        x0 = 12 + k * 24
        for y in range(h):
            sy = min(int(y / s), BLADE_H - 1)
            for x in range(BLADE_W):
                j = (sy * BLADE_W + x) * 4
                a = b.px[j + 3]
                if a > 0:
                    sheet._over(((out_h - 24 - h + y) * sheet.w + x0 + x) * 4, *b.px[j:j + 4])
        sheet.draw(hilt, x0 + 5 - 12, out_h - 24 - 16)
    sheet.scaled(2).save(path)
    return path


if __name__ == "__main__":
    make()
    print(preview())
