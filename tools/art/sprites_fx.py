"""Particles and flames."""
import math

from canvas import Canvas, Box, Circle, Polygon, Union, clamp, with_alpha
import output
import palette as P


def soft_dot(size, color, core=None, power=1.6):
    c = Canvas(size, size)
    r = size / 2
    c.fill(Circle(r, r, r),
           lambda x, y: with_alpha(color, color[3] * (1 - clamp(math.hypot(x - r, y - r) / r)) ** power))
    if core is not None:
        c.fill(Circle(r, r, r * 0.32), core)
    return c


def dust():
    # A lumpy soft puff, so a burst of them does not look like a grid of circles.
    c = Canvas(8, 8)
    for cx, cy, rr in ((3.6, 4.4, 3.2), (5.0, 3.6, 2.4), (4.2, 5.2, 2.6)):
        c.fill(Circle(cx, cy, rr),
               lambda x, y, cx=cx, cy=cy, rr=rr: with_alpha(P.hexc("#c9b9a0"),
                                                             0.55 * (1 - clamp(math.hypot(x - cx, y - cy) / rr))))
    return c


def star():
    """16x16 four-pointed twinkle for pickups and checkpoints."""
    c = Canvas(16, 16)
    c.glow(8, 8, 8, P.GOLD_LIGHT, strength=0.5)
    c.fill(Polygon([(8, 0.5), (9.2, 6.8), (15.5, 8), (9.2, 9.2), (8, 15.5), (6.8, 9.2), (0.5, 8), (6.8, 6.8)]),
           P.GOLD_LIGHT)
    c.fill(Circle(8, 8, 1.6), P.WHITE)
    return c


def heal():
    """12x12 plus sign in soft green-gold for recovery."""
    c = Canvas(12, 12)
    c.glow(6, 6, 6, P.MOSS_LIGHT, strength=0.6)
    plus = Union(Box(6, 6, 1.4, 4.2, r=1.0), Box(6, 6, 4.2, 1.4, r=1.0))
    c.fill(plus, P.hexc("#c9f78a"))
    c.fill(Box(6, 6, 0.6, 0.6), P.WHITE)
    return c


def smoke():
    """16x16 grey-violet puff for deaths."""
    c = Canvas(16, 16)
    for cx, cy, rr in ((7, 9, 6), (10, 7, 5), (6, 6, 4)):
        c.fill(Circle(cx, cy, rr),
               lambda x, y, cx=cx, cy=cy, rr=rr: with_alpha(P.hexc("#7b7493"),
                                                             0.6 * (1 - clamp(math.hypot(x - cx, y - cy) / rr)) ** 0.8))
    return c


def flame_shape(cx, base_y, height, radius, phase, wobble=1.0):
    """A teardrop that narrows into a curling tip; phase moves the curl from frame to frame."""
    left, right = [], []
    n = 14
    for k in range(n + 1):
        t = k / n
        if t < 0.22:
            wdt = radius * math.sqrt(max(t, 0.0) / 0.22)
        else:
            wdt = radius * ((1 - t) / 0.78) ** 1.25
        wdt *= 1 + 0.12 * math.sin(phase * 1.7 + t * 9) * wobble
        sway = math.sin(phase + t * 3.2) * radius * 0.45 * t * wobble
        y = base_y - t * height
        left.append((cx + sway - wdt, y))
        right.append((cx + sway + wdt, y))
    return Polygon(left + list(reversed(right)))


def flame(frame, w=32, h=48):
    """A flickering flame standing on the bottom centre: four nested tongues, each a little
    behind the last in its flicker."""
    c = Canvas(w, h)
    cx = w / 2
    phase = frame * math.pi / 2
    c.glow(cx, h - 12, w * 0.55, P.HAZARD, strength=0.45)
    layers = [(P.HAZARD_DEEP, 1.0), (P.HAZARD, 0.8), (P.HAZARD_HOT, 0.58), (P.hexc("#fff3c4"), 0.34)]
    for idx, (color, k) in enumerate(layers):
        height = (h - 4) * k * (0.92 + 0.08 * math.sin(phase + idx))
        c.fill(flame_shape(cx, h - 0.5, height, w * 0.3 * k, phase - idx * 0.6), color)
    # Small side tongues.
    for side in (-1, 1):
        c.fill(flame_shape(cx + side * w * 0.22, h - 3, h * (0.3 + 0.12 * math.sin(phase + side)), w * 0.1,
                           phase + side), P.HAZARD_DEEP)
    # An ember breaking off above the tip.
    ty = h * 0.16 + (frame % 4) * 2.0
    c.fill(Circle(cx + math.sin(phase + 1) * 4, ty, 1.3), P.HAZARD_HOT, opacity=0.9 - frame * 0.15)
    return c


def make():
    output.sprite(soft_dot(8, P.hexc("#fff2c8"), core=P.WHITE), "fx/spark.png", (0.5, 0.5),
                  "sword scrape sparks")
    output.sprite(dust(), "fx/dust.png", (0.5, 0.5), "landing dust")
    output.sprite(soft_dot(8, P.HAZARD, core=P.HAZARD_HOT, power=1.2), "fx/ember.png", (0.5, 0.5),
                  "hazard and fire embers")
    output.sprite(soft_dot(8, P.ENEMY_LIGHT, core=P.WHITE), "fx/hit_enemy.png", (0.5, 0.5), "enemy hit")
    output.sprite(soft_dot(8, P.HERO_SHINE, core=P.WHITE), "fx/hit_player.png", (0.5, 0.5), "player hit")
    output.sprite(star(), "fx/star.png", (0.5, 0.5), "pickup and checkpoint twinkle")
    output.sprite(heal(), "fx/heal.png", (0.5, 0.5), "recovery particles")
    output.sprite(smoke(), "fx/smoke.png", (0.5, 0.5), "death puff")
    for f in range(4):
        output.sprite(flame(f), "fx/fire_%d.png" % f, (0.5, 0.0), "flame loop, 0.1 s a frame")


if __name__ == "__main__":
    make()
