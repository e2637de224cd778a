"""The friendly folk and their things: the shopkeeper and her stall with its sold-out board, the
wandering storyteller, and the achievement badge of the banner."""
import math

from canvas import Canvas, Box, Capsule, Circle, Ellipse, Polygon, Subtract, Union, clamp, mix
import output
import palette as P
import sprites_world as world

CLOAK = P.hexc("#3f6b5a")
CLOAK_LIGHT = P.hexc("#5d927a")
CLOAK_DARK = P.hexc("#244238")
DRESS = P.hexc("#7d4f8f")
DRESS_LIGHT = P.hexc("#a26fb6")
DRESS_DARK = P.hexc("#4e2d5c")
HAIR = P.hexc("#c9733a")
HAIR_DARK = P.hexc("#8a4420")
CANVAS_RED = P.hexc("#c8463c")
CANVAS_CREAM = P.hexc("#eadcb8")


def _legs(c, xs, top, colour):
    for lx in xs:
        c.fill(Box.from_rect(lx - 2.6, top, lx + 2.6, 60), colour)
        c.fill(Box.from_rect(lx - 3.0, 58.5, lx + 3.8, 64.5, r=1.5), P.LEATHER_DARK)


def shopkeeper(frame):
    """32x64, facing right: a round merchant in a violet dress and a cream headscarf. Frame 1 is
    a breath; frame 2 holds up a coin to the light (her flavour), frame 3 bites it."""
    c = Canvas(32, 64)
    b = [0.0, -0.7, -0.3, -0.3][frame]
    _legs(c, (13, 19), 50, P.hexc("#3d3a4a"))
    skirt = Polygon([(8, 36 + b), (24, 36 + b), (27, 55), (5, 55)])
    c.shaded(skirt, DRESS, light=DRESS_LIGHT, dark=DRESS_DARK)
    c.shaded(Union(Ellipse(16, 33 + b, 8.5, 7.5), Box(16, 38 + b, 8.0, 3.0)), DRESS, light=DRESS_LIGHT,
             dark=DRESS_DARK)
    # An apron with a fat purse on its belt.
    c.fill(Polygon([(11, 36 + b), (21, 36 + b), (22.5, 52), (9.5, 52)]), CANVAS_CREAM, opacity=0.9)
    c.fill(Box(16, 39.5 + b, 7.5, 1.0), P.LEATHER)
    c.shaded(Ellipse(21.5, 43 + b, 3.2, 3.6), P.LEATHER, light=P.hexc("#7b5139"), dark=P.LEATHER_DARK)
    c.fill(Circle(21.5, 40.2 + b, 1.0), P.GOLD)
    # Head with a headscarf and a strand of red hair.
    hx, hy = 17, 20.5 + b
    c.shaded(Circle(hx, hy, 6.8), P.SKIN, light=P.hexc("#f3c79f"), dark=P.SKIN_DARK)
    scarf = Union(Ellipse(hx - 1, hy - 4.2, 7.8, 4.6), Polygon([(hx - 8, hy - 3), (hx - 4, hy - 3), (hx - 9, hy + 4)]))
    c.shaded(scarf, CANVAS_CREAM, light=P.WHITE, dark=P.hexc("#b9a77e"))
    c.fill(Capsule(hx - 6.5, hy - 1, hx - 6.0, hy + 4, 1.2), HAIR)
    c.fill(Ellipse(hx + 4.2, hy + 2.0, 1.6, 1.1), P.HEART_LIGHT, opacity=0.6)
    c.fill(Box(hx + 3.4, hy - 1.2, 0.9, 1.1, r=0.45), P.INK)
    smile = [Capsule(hx + 2.5, hy + 3.2, hx + 5.0, hy + 2.6, 0.55)]
    for s in smile:
        c.fill(s, P.INK, opacity=0.8)
    # Arms: the back one rests; the front one holds up a coin on the flavour frames.
    c.fill(Capsule(10, 31 + b, 9, 42 + b, 2.8, 2.4), P.SKIN_DARK)
    if frame >= 2:
        hand = (24.5, 22.5 + b) if frame == 2 else (22.0, 24.5 + b)
        c.shaded(Capsule(20.5, 31 + b, hand[0], hand[1], 2.8, 2.4), DRESS, light=DRESS_LIGHT, dark=DRESS_DARK)
        c.fill(Circle(hand[0], hand[1], 2.3), P.SKIN)
        c.shaded(Circle(hand[0] + 0.5, hand[1] - 3.2, 2.4), P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK)
        if frame == 2:
            c.glow(hand[0] + 0.5, hand[1] - 3.2, 6, P.GOLD_LIGHT, strength=0.5)
    else:
        c.shaded(Capsule(20.5, 31 + b, 22.5, 42 + b, 2.8, 2.4), DRESS, light=DRESS_LIGHT, dark=DRESS_DARK)
        c.fill(Circle(22.5, 42.5 + b, 2.3), P.SKIN)
    return c.outlined(P.INK_SOFT, radius=1.1)


def storyteller(frame):
    """32x64, facing right: a lanky traveller in a green hooded cloak with a walking staff.
    Frames 0 and 1 breathe; frames 2 and 3 lift the free hand in a wave (the flavour)."""
    c = Canvas(32, 64)
    b = [0.0, -0.6, -0.3, -0.3][frame]
    # The staff, behind everything.
    c.fill(Capsule(25.5, 14 + b * 0.5, 26.5, 63, 1.1), P.WOOD_DARK)
    c.shaded(Circle(25.5, 13 + b * 0.5, 2.2), P.WOOD, light=P.WOOD_LIGHT, dark=P.WOOD_DEEP)
    _legs(c, (13, 18.5), 48, P.hexc("#4a4156"))
    cloak = Polygon([(9, 27 + b), (22, 27 + b), (25, 57), (6, 57)])
    c.shaded(cloak, CLOAK, light=CLOAK_LIGHT, dark=CLOAK_DARK)
    c.fill(Polygon([(15.5, 30 + b), (17, 30 + b), (18, 56), (14.5, 56)]), CLOAK_DARK, opacity=0.6)
    # Hood with a face in its shadow, a long nose and a grey moustache.
    hx, hy = 16.5, 19 + b
    hood = Union(Circle(hx - 0.5, hy - 0.5, 8.0), Polygon([(hx - 8, hy), (hx - 11.5, hy + 9), (hx - 4, hy + 5)]))
    c.shaded(hood, CLOAK, light=CLOAK_LIGHT, dark=CLOAK_DARK)
    c.fill(Ellipse(hx + 2.0, hy + 1.2, 5.0, 5.6), P.SKIN)
    c.fill(Ellipse(hx + 0.5, hy - 2.6, 5.5, 2.4), CLOAK_DARK, opacity=0.55)
    c.fill(Polygon([(hx + 5.0, hy + 0.0), (hx + 8.2, hy + 2.6), (hx + 5.0, hy + 3.0)]), P.SKIN_DARK)
    c.fill(Box(hx + 3.2, hy - 0.2, 0.9, 1.2, r=0.45), P.INK)
    c.fill(Ellipse(hx + 3.8, hy + 4.0, 2.6, 1.0), P.BEARD)
    # The back hand on the staff; the front one waves on the flavour frames.
    c.fill(Circle(25.2, 36 + b, 2.2), P.SKIN_DARK)
    c.fill(Capsule(12, 29 + b, 24.5, 36 + b, 2.6, 2.0), CLOAK_DARK)
    if frame >= 2:
        tip = (21.5, 14.0 + b) if frame == 2 else (24.0, 15.5 + b)
        c.shaded(Capsule(19.5, 29 + b, tip[0], tip[1] + 3, 2.6, 2.2), CLOAK, light=CLOAK_LIGHT, dark=CLOAK_DARK)
        c.fill(Circle(tip[0], tip[1], 2.2), P.SKIN)
    else:
        c.shaded(Capsule(19.5, 29 + b, 21.0, 41 + b, 2.6, 2.2), CLOAK, light=CLOAK_LIGHT, dark=CLOAK_DARK)
        c.fill(Circle(21.0, 41.5 + b, 2.2), P.SKIN)
    return c.outlined(P.INK_SOFT, radius=1.1)


def stall(w=384):
    """384x160 (6 x 2.5 units), pivot at the bottom centre: a market stall with a striped awning
    on two posts and a wooden counter; the shop's wares hang above it on their own."""
    c = Canvas(w, 160)
    for px in (16, w - 16):
        c.shaded(Box.from_rect(px - 4, 36, px + 4, 160), P.WOOD_DARK, light=P.WOOD, dark=P.WOOD_DEEP)
    # The counter, with planks and a lit edge.
    counter = Box.from_rect(8, 104, w - 8, 160, r=3)
    c.shaded(counter, P.WOOD, light=P.WOOD_LIGHT, dark=P.WOOD_DARK)
    for y in (122, 141):
        c.fill(Box.from_rect(10, y, w - 10, y + 1.6), P.WOOD_DEEP, opacity=0.6)
    c.fill(Box.from_rect(4, 100, w - 4, 108, r=2), P.WOOD_LIGHT)
    c.fill(Box.from_rect(4, 106, w - 4, 108), P.WOOD_DARK)
    for nx in range(20, w, 76):
        c.fill(Circle(nx, 104, 1.5), P.IRON_LIGHT)
    # The awning: red and cream stripes, scalloped at the front.
    top, bottom = 10, 44

    def stripes(x, y):
        return CANVAS_RED if int((x + (y - top) * 0.35) // 16) % 2 == 0 else CANVAS_CREAM

    roof = Polygon([(2, bottom), (20, top), (w - 20, top), (w - 2, bottom)])
    c.fill(roof, stripes)
    c.fill(Subtract(roof, Polygon([(2, bottom + 2), (22, top + 6), (w - 22, top + 6), (w - 2, bottom + 2)])),
           P.WHITE, opacity=0.25)
    for k in range((w - 4) // 16):
        cx = 2 + 16 * k + 8
        c.fill(Circle(cx, bottom, 8), stripes(cx, bottom - 6))
    c.fill(Box.from_rect(2, bottom - 2, w - 2, bottom + 1), P.INK, opacity=0.15)
    return c.outlined(P.INK_SOFT, radius=1.0)


def sold_out_board():
    """128x64: a slanted wooden board nailed up where the goods were; the words are the label's."""
    c = Canvas(128, 64)
    board = Polygon([(6, 12), (122, 4), (124, 52), (4, 60)])
    c.shaded(board, P.WOOD, light=P.WOOD_LIGHT, dark=P.WOOD_DARK)
    c.fill(Polygon([(10, 17), (118, 9), (120, 48), (8, 55)]), P.WOOD_DARK, opacity=0.35)
    for nx, ny in ((13, 16), (115, 9), (116, 47), (12, 54)):
        c.fill(Circle(nx, ny, 2.0), P.IRON_LIGHT)
    return c.outlined(P.INK_SOFT, radius=1.0)


def badge():
    """64x64: the banner's medal, a gold star on a blue ribbon."""
    c = Canvas(64, 64)
    for sx in (-1, 1):
        tail = Polygon([(32 + sx * 4, 34), (32 + sx * 16, 34), (32 + sx * 20, 62), (32 + sx * 12, 56), (32 + sx * 6, 62)])
        c.shaded(tail, P.MANA_DARK, light=P.MANA, dark=P.HERO_DARK)
    disc = Circle(32, 28, 22)
    c.shaded(disc, P.GOLD, light=P.GOLD_LIGHT, dark=P.GOLD_DARK, lx=-2.5, ly=-2.5)
    c.fill(Circle(32, 28, 16), P.GOLD_DARK, opacity=0.55)
    c.fill(Circle(32, 28, 14.5), P.GOLD)
    star = []
    for k in range(10):
        r = 12.5 if k % 2 == 0 else 5.5
        a = math.radians(-90 + 36 * k)
        star.append((32 + r * math.cos(a), 28.5 + r * math.sin(a)))
    c.fill(Polygon(star), P.GOLD_LIGHT)
    c.fill(Ellipse(23, 17, 4.5, 2.2, angle=-40), P.WHITE, opacity=0.8)
    return c.outlined(P.INK_SOFT, radius=1.2)


def make():
    for f in range(4):
        output.sprite(shopkeeper(f), "world/shopkeeper_%d.png" % f, (0.5, 0.0),
                      "0, 1 idle (0.6 s a frame); 2, 3 holds up a coin and bites it")
        output.sprite(storyteller(f), "world/storyteller_%d.png" % f, (0.5, 0.0),
                      "0, 1 idle (0.6 s a frame); 2, 3 waves")
    output.sprite(stall(), "world/stall.png", (0.5, 0.0), "the shop's counter and awning, 6 x 2.5 units")
    output.sprite(sold_out_board(), "world/sold_out_board.png", (0.5, 0.5), "the sold-out sign's board")
    output.sprite(badge(), "ui/badge.png", (0.5, 0.5), "achievement banner medal")


if __name__ == "__main__":
    make()
