"""Interface art: panels and buttons that stretch by nine slices, the round translucent touch
buttons, the HUD icons, the speech bubble and the LEVERBLADE logo in our own lettering."""
import math

from canvas import Canvas, Box, Capsule, Circle, Grow, Polygon, Subtract, Translate, Union, clamp, mix, with_alpha
import output
import palette as P
import sprites_world as world


# ---------------------------------------------------------------- panels and buttons

def panel():
    """96x96, border 24 on every side: corners stay, edges and centre stretch."""
    c = Canvas(96, 96)
    outer = Box.from_rect(1, 1, 95, 95, r=16)
    c.fill(outer, P.PANEL_EDGE)
    inner = Box.from_rect(4, 4, 92, 92, r=13)
    c.fill(inner, P.PANEL)
    c.fill(Subtract(inner, Box.from_rect(4, 6, 92, 92, r=13)), P.PANEL_RIM, opacity=0.8)
    c.fill(Subtract(Box.from_rect(7, 7, 89, 89, r=10), Box.from_rect(8, 8, 88, 88, r=9)), P.GOLD_DARK, opacity=0.6)
    return c


def button(pressed):
    """128x48, border 16: a dark plate with a golden rim; the pressed one sits lower and glows."""
    c = Canvas(128, 48)
    drop = 2 if pressed else 0
    if not pressed:
        c.fill(Box.from_rect(2, 6, 126, 47, r=12), P.INK, opacity=0.6)
    plate = Box.from_rect(2, 1 + drop, 126, 44 + drop, r=12)
    c.fill(plate, P.GOLD_DARK)
    face = Box.from_rect(4.5, 3.5 + drop, 123.5, 41.5 + drop, r=10)

    def grad(x, y):
        t = clamp((y - 3 - drop) / 38)
        top = P.hexc("#4a4380") if not pressed else P.hexc("#5d5496")
        return mix(top, P.hexc("#27224a"), t)

    c.fill(face, grad)
    c.fill(Subtract(face, Box.from_rect(4.5, 6 + drop, 123.5, 41.5 + drop, r=10)), P.PANEL_RIM, opacity=0.9)
    if pressed:
        c.glow(64, 24, 50, P.GOLD, strength=0.18)
    return c


# ---------------------------------------------------------------- touch buttons

def touch_base():
    c = Canvas(128, 128)
    c.fill(Circle(64, 64, 60), P.TOUCH)
    c.fill(Subtract(Circle(64, 64, 61.5), Circle(64, 64, 57.5)), P.TOUCH_EDGE)
    return c


ICON = with_alpha(P.UI_TEXT, 0.9)
ICON_SHADOW = with_alpha(P.INK, 0.45)


def _icon(c, shape):
    # A faint drop shadow keeps the icon clear over bright backdrops.
    c.fill(Translate(shape, 0, 3), ICON_SHADOW)
    c.fill(shape, ICON)


def touch_arrow(direction):
    c = touch_base()
    s = -1 if direction == "left" else 1
    head = Polygon([(64 + s * 30, 64), (64 + s * 2, 36), (64 + s * 2, 92)])
    shaft = Box(64 - s * 12, 64, 18, 10, r=4)
    _icon(c, Grow(Union(head, shaft), 1.5))
    return c


def arc_arrow(cx, cy, r, a0, a1, width, head):
    """A curved arrow from angle a0 to a1 (degrees, y down), the head at a1."""
    segs = []
    n = 16
    pts = []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    for p, q in zip(pts, pts[1:]):
        segs.append(Capsule(p[0], p[1], q[0], q[1], width / 2))
    a = math.radians(a1)
    tip_dir = 1 if a1 > a0 else -1
    tx, ty = cx + math.cos(a) * r, cy + math.sin(a) * r
    # Tangent at the end, in the direction of travel.
    dx, dy = -math.sin(a) * tip_dir, math.cos(a) * tip_dir
    nx, ny = math.cos(a), math.sin(a)
    tri = Polygon([(tx + dx * head * 1.2, ty + dy * head * 1.2), (tx + nx * head, ty + ny * head),
                   (tx - nx * head, ty - ny * head)])
    return Union(tri, *segs)


def sword_icon(cx, cy, size, angle=-45):
    """A small sword through (cx, cy); angle in degrees from straight up, clockwise."""
    a = math.radians(angle)
    ux, uy = math.sin(a), -math.cos(a)
    px, py = -uy, ux

    def at(t, side=0.0):
        return (cx + ux * size * t + px * size * side, cy + uy * size * t + py * size * side)

    blade = Polygon([at(-0.12, 0.075), at(0.42, 0.075), at(0.6, 0.0), at(0.42, -0.075), at(-0.12, -0.075)])
    g0, g1 = at(-0.12, 0.22), at(-0.12, -0.22)
    guard = Capsule(g0[0], g0[1], g1[0], g1[1], size * 0.055)
    r0, r1 = at(-0.12), at(-0.36)
    grip = Capsule(r0[0], r0[1], r1[0], r1[1], size * 0.05)
    pm = at(-0.4)
    pommel = Circle(pm[0], pm[1], size * 0.075)
    return blade, Union(guard, grip, pommel)


def touch_sword(direction):
    """The sword turning: a small sword in the middle and a curved arrow over it, counter-clockwise
    for left and clockwise for right."""
    c = touch_base()
    if direction == "left":
        arrow = arc_arrow(64, 66, 38, -20, -160, 9, 11)
    else:
        arrow = arc_arrow(64, 66, 38, -160, -20, 9, 11)
    blade, hilt = sword_icon(64, 72, 62, angle=35 if direction == "right" else -35)
    _icon(c, Union(arrow, blade, hilt))
    return c


def touch_checkpoint():
    """A flag on a pole with a hook arrow: back to the checkpoint."""
    c = touch_base()
    pole = Box(52, 66, 3.5, 30, r=2)
    flag = Polygon([(55, 38), (88, 46), (55, 58)])
    base = Box(52, 97, 12, 3.5, r=2)
    back = arc_arrow(66, 76, 16, 80, -100, 6, 8)
    _icon(c, Union(pole, flag, base))
    c.fill(back, with_alpha(P.GOLD_LIGHT, 0.95))
    return c


def touch_interact():
    """A speech bubble with three dots: talk to or trade with the character in range."""
    c = touch_base()
    bubble = Union(Box.from_rect(30, 36, 98, 82, r=14), Polygon([(44, 78), (60, 80), (40, 98)]))
    _icon(c, bubble)
    for x in (48, 64, 80):
        c.fill(Circle(x, 59, 5.5), with_alpha(P.GOLD_DARK, 0.95))
    return c


def touch_drink():
    """A red potion in the middle: drink one to heal."""
    c = touch_base()
    c.draw(world.potion(64), 32, 30)
    return c


# ---------------------------------------------------------------- icons

def icon_sword():
    c = Canvas(32, 32)
    blade, hilt = sword_icon(16, 16, 30, angle=45)
    c.shaded(blade, P.STEEL, light=P.STEEL_LIGHT, dark=P.STEEL_DARK, lx=-0.8, ly=-0.8)
    c.fill(hilt, P.GOLD)
    return c.outlined(P.INK_SOFT, radius=1.0)


def icon_coin():
    return world.coin(32)


# ---------------------------------------------------------------- speech bubble

def bubble():
    """96x64, border 20: a pale parchment bubble that stretches; the tail is separate."""
    c = Canvas(96, 64)
    shape = Box.from_rect(2, 2, 94, 62, r=18)
    c.fill(Grow(shape, 1.5), P.INK_SOFT)
    c.fill(shape, P.hexc("#f4ecd8"))
    c.fill(Subtract(shape, Box.from_rect(2, 2, 94, 58, r=18)), P.hexc("#cdbf9f"))
    return c


def bubble_tail():
    """24x16: the pointer under the bubble, pointing down at the speaker; pivot at its tip."""
    c = Canvas(24, 16)
    tri = Polygon([(2, -2), (22, -2), (9, 15)])
    c.fill(Grow(tri, 1.5), P.INK_SOFT)
    c.fill(tri, P.hexc("#cdbf9f"))
    c.fill(Polygon([(3.5, -2), (20.5, -2), (9.3, 12.6)]), P.hexc("#f4ecd8"))
    return c


# ---------------------------------------------------------------- logo

def _arc(cx, cy, rx, ry, a0, a1, n=10):
    pts = []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        pts.append((cx + math.cos(a) * rx, cy + math.sin(a) * ry))
    return list(zip(pts, pts[1:]))


# Strokes of each letter in a box 1 wide and 1 tall, y down.
GLYPHS = {
    "L": [((0, 0), (0, 1)), ((0, 1), (0.82, 1))],
    "E": [((0, 0), (0, 1)), ((0, 0), (0.82, 0)), ((0, 0.5), (0.66, 0.5)), ((0, 1), (0.82, 1))],
    "V": [((0, 0), (0.45, 1)), ((0.45, 1), (0.9, 0))],
    "R": [((0, 0), (0, 1)), ((0, 0), (0.45, 0)), ((0, 0.52), (0.45, 0.52)), ((0.4, 0.52), (0.88, 1))]
         + _arc(0.45, 0.26, 0.38, 0.26, -90, 90),
    "B": [((0, 0), (0, 1)), ((0, 0), (0.45, 0)), ((0, 0.48), (0.5, 0.48)), ((0, 1), (0.5, 1))]
         + _arc(0.45, 0.24, 0.34, 0.24, -90, 90) + _arc(0.5, 0.74, 0.38, 0.26, -90, 90),
    "A": [((0, 1), (0.45, 0)), ((0.45, 0), (0.9, 1)), ((0.2, 0.66), (0.7, 0.66))],
    "D": [((0, 0), (0, 1)), ((0, 0), (0.35, 0)), ((0, 1), (0.35, 1))] + _arc(0.35, 0.5, 0.52, 0.5, -90, 90, 16),
}
WIDTHS = {"L": 0.82, "E": 0.82, "V": 0.9, "R": 0.88, "B": 0.88, "A": 0.9, "D": 0.87}


def logo(word="LEVERBLADE"):
    """512x160: the word in bold, slanted golden capitals, underlined by a long blade."""
    w, h = 512, 160
    c = Canvas(w, h)
    letter_h = 72.0
    stroke = 6.5
    slant = 0.16
    unit = letter_h * 0.5
    gap = stroke * 2 + 5
    total = sum(WIDTHS[ch] * unit for ch in word) + gap * (len(word) - 1) + letter_h * slant
    x = (w - total) / 2
    top = 20.0
    strokes = []
    for ch in word:
        for (x0, y0), (x1, y1) in GLYPHS[ch]:
            def at(px, py):
                return (x + px * unit + (1 - py) * letter_h * slant, top + py * letter_h)
            a, b = at(x0, y0), at(x1, y1)
            strokes.append(Capsule(a[0], a[1], b[0], b[1], stroke))
        x += WIDTHS[ch] * unit + gap
    letters = Union(*strokes)
    art = Canvas(w, h)
    # The long blade under the word, its hilt at the left.
    y_blade = top + letter_h + 26
    blade = Polygon([(80, y_blade - 5), (466, y_blade - 2.5), (494, y_blade), (466, y_blade + 2.5),
                     (80, y_blade + 5)])
    art.shaded(blade, P.STEEL, light=P.STEEL_LIGHT, dark=P.STEEL_DARK, lx=0, ly=-1.5)
    art.fill(Capsule(88, y_blade, 456, y_blade, 0.9), P.RUNE, opacity=0.8)
    art.shaded(Box(72, y_blade, 5, 17, r=3), P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK)
    art.fill(Box(51, y_blade, 19, 3.2, r=2), P.LEATHER)
    art.shaded(Circle(30, y_blade, 6), P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK)
    art.fill(Circle(72, y_blade, 3), P.SCARF)
    # Letters: gold from light at the top to deep at the foot, with a bright top edge.
    art.fill(Grow(letters, 3.0), P.HERO_DARK)

    def gold(px, py):
        t = clamp((py - top + stroke) / (letter_h + 2 * stroke))
        if t < 0.5:
            return mix(P.GOLD_LIGHT, P.GOLD, t / 0.5)
        return mix(P.GOLD, P.SCARF_DARK, (t - 0.5) / 0.5)

    art.fill(letters, gold)
    art.fill(Subtract(letters, Translate(letters, 0, 2.5)), with_alpha(P.WHITE, 0.7))
    c.draw(art.outlined(P.INK, radius=3.0))
    return c


def make():
    output.sprite(panel(), "ui/panel.png", (0.5, 0.5), "nine slices, border 24")
    output.sprite(button(False), "ui/button.png", (0.5, 0.5), "nine slices, border 16")
    output.sprite(button(True), "ui/button_pressed.png", (0.5, 0.5), "nine slices, border 16")
    output.sprite(touch_arrow("left"), "ui/touch_left.png", (0.5, 0.5), "touch: walk left")
    output.sprite(touch_arrow("right"), "ui/touch_right.png", (0.5, 0.5), "touch: walk right")
    output.sprite(touch_sword("left"), "ui/touch_sword_left.png", (0.5, 0.5), "touch: turn the sword left")
    output.sprite(touch_sword("right"), "ui/touch_sword_right.png", (0.5, 0.5), "touch: turn the sword right")
    output.sprite(touch_checkpoint(), "ui/touch_checkpoint.png", (0.5, 0.5), "touch: back to the checkpoint")
    output.sprite(touch_interact(), "ui/touch_interact.png", (0.5, 0.5), "touch: talk or trade, shown in range")
    output.sprite(touch_drink(), "ui/touch_drink.png", (0.5, 0.5), "touch: drink a potion, shown while holding one")
    output.sprite(world.heart(32), "ui/icon_heart.png", (0.5, 0.5), "HUD: hit points")
    output.sprite(world.mana_orb(32), "ui/icon_mana.png", (0.5, 0.5), "HUD: mana")
    output.sprite(icon_coin(), "ui/icon_coin.png", (0.5, 0.5), "HUD: money")
    output.sprite(world.potion(32), "ui/icon_potion.png", (0.5, 0.5), "HUD: potions")
    output.sprite(icon_sword(), "ui/icon_sword.png", (0.5, 0.5), "HUD: attack")
    output.sprite(bubble(), "ui/bubble.png", (0.5, 0.5), "speech bubble, nine slices, border 20")
    output.sprite(bubble_tail(), "ui/bubble_tail.png", (0.375, 0.0), "under the bubble; pivot at its tip")
    output.sprite(logo(), "ui/logo.png", (0.5, 0.5), "title lettering")


if __name__ == "__main__":
    make()
