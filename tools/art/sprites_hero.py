"""The hero: a small round-helmeted knight in dark blue with a bright orange scarf, 32x64 pixels
(0.5 x 1.0 units), facing right, feet on the bottom row."""
import math

from canvas import Canvas, Box, Capsule, Circle, Ellipse, Grow, Intersect, Polygon, Subtract, Union
import output
import palette as P

W, H = 32, 64


class Pose:
    def __init__(self, bob=0.0, back_foot=(12.0, 0.0), front_foot=(20.0, 0.0), back_hand=(10.0, 41.0),
                 front_hand=(22.0, 41.0), scarf_wave=0.0, scarf_lift=0.0, lean=0.0):
        self.bob = bob                  # pixels the upper body sits lower (+) or higher (-)
        self.back_foot = back_foot      # (x of the ankle, lift above the ground)
        self.front_foot = front_foot
        self.back_hand = back_hand
        self.front_hand = front_hand
        self.scarf_wave = scarf_wave    # phase of the scarf's flutter, radians
        self.scarf_lift = scarf_lift    # 0: hangs and trails; 1: streams upward (falling)
        self.lean = lean                # pixels the helmet leans forward


def _leg(c, hip_x, hip_y, foot, shade):
    fx, lift = foot
    ankle_y = 59.5 - lift
    # Knee pushed forward a little so the legs read as walking, not as stilts.
    knee_x = (hip_x + fx) / 2 + 1.2
    knee_y = (hip_y + ankle_y) / 2
    base = P.HERO_DARK if shade else P.HERO
    c.fill(Union(Capsule(hip_x, hip_y, knee_x, knee_y, 2.9, 2.6),
                 Capsule(knee_x, knee_y, fx, ankle_y, 2.6, 2.4)), base)
    boot = Box(fx + 1.0, ankle_y + 2.2, 3.6, 2.3, r=1.6)
    c.fill(boot, P.LEATHER_DARK if shade else P.LEATHER)
    c.fill(Box(fx + 1.0, ankle_y + 4.0, 3.6, 0.6, r=0.5), P.LEATHER_DARK)
    if not shade:
        c.fill(Box(fx + 1.8, ankle_y + 0.9, 1.6, 0.6, r=0.5), P.hexc("#7c5440"))


def _scarf_tail(c, pose, y0):
    # The loose end trails behind the neck (to the left) and flutters.
    w = pose.scarf_wave
    lift = pose.scarf_lift
    pts_top, pts_bottom = [], []
    for k in range(6):
        t = k / 5.0
        x = 11.0 - t * 10.0
        droop = (t * 6.0) * (1 - lift) - (t * 13.0) * lift
        wave = math.sin(w + t * 4.0) * (0.4 + 1.8 * t)
        y = y0 + droop + wave
        half = 2.2 - 0.9 * t
        pts_top.append((x + lift * t * 4.0, y - half))
        pts_bottom.append((x + lift * t * 2.0, y + half))
    tail = Polygon(pts_top + list(reversed(pts_bottom)))
    c.shaded(tail, P.SCARF, light=P.SCARF_LIGHT, dark=P.SCARF_DARK, lx=0.0, ly=-1.2)
    # A second, shorter end behind the first gives the scarf volume.
    end = Polygon([(11.5, y0 - 1.0), (6.0, y0 + 2.0 + math.sin(w + 1.5)), (7.0, y0 + 4.5), (11.5, y0 + 2.5)])
    c.fill(end, P.SCARF_DARK)


def draw_hero(pose):
    c = Canvas(W, H)
    b = pose.bob
    # Behind the body: the far arm and leg, the scarf's tail.
    _scarf_tail(c, pose, 27.5 + b)
    _leg(c, 13.0, 45.5 + b * 0.5, pose.back_foot, shade=True)
    bx, by = pose.back_hand
    c.fill(Capsule(12.0, 31.5 + b, bx, by + b, 2.4, 2.2), P.HERO_DARK)
    c.fill(Circle(bx, by + b, 2.4), P.IRON)

    _leg(c, 19.0, 45.5 + b * 0.5, pose.front_foot, shade=False)

    # Body: a rounded cuirass, widest at the chest.
    torso = Union(Box(16.5, 37.5 + b, 7.2, 8.8, r=5.0), Ellipse(16.5, 34.0 + b, 8.0, 6.5))
    c.shaded(torso, P.HERO, light=P.HERO_LIGHT, dark=P.HERO_DARK, lx=-1.6, ly=-1.2)
    # Chest plate highlight.
    c.fill(Ellipse(19.5, 34.0 + b, 2.6, 3.6, angle=-20), P.HERO_LIGHT, opacity=0.8)
    c.fill(Ellipse(20.2, 32.6 + b, 1.0, 1.4, angle=-20), P.HERO_SHINE, opacity=0.9)
    # Tassets: a short flared skirt of plates below the belt.
    skirt = Polygon([(10.0, 43.0 + b), (23.0, 43.0 + b), (24.5, 49.0 + b), (8.5, 49.0 + b)])
    c.shaded(Intersect(skirt, Box(16.5, 46.0 + b, 9.0, 3.6, r=1.5)), P.HERO_DARK, light=P.HERO, lx=0.0, ly=-1.0)
    c.fill(Box(16.5, 48.6 + b, 7.8, 0.5), P.INK, opacity=0.5)
    c.fill(Box(16.5, 46.3 + b, 0.45, 2.6), P.INK, opacity=0.45)
    # Belt and buckle.
    c.fill(Box(16.5, 43.6 + b, 7.4, 1.35, r=0.8), P.LEATHER)
    c.fill(Box(20.0, 43.6 + b, 1.6, 1.5, r=0.5), P.GOLD)
    c.fill(Box(20.0, 43.6 + b, 0.6, 0.6), P.GOLD_DARK)

    # Helmet: a round dome with a visor slit and a small crest.
    hx, hy = 16.5 + pose.lean, 15.5 + b
    helmet = Circle(hx, hy, 10.6)
    c.shaded(helmet, P.HERO, light=P.HERO_LIGHT, dark=P.HERO_DARK, lx=-2.0, ly=-2.0)
    c.fill(Ellipse(hx - 4.0, hy - 5.0, 3.0, 2.0, angle=-35), P.HERO_SHINE, opacity=0.75)
    crest = Capsule(hx - 6.5, hy - 8.0, hx + 2.0, hy - 10.6, 1.6, 1.2)
    c.fill(crest, P.STEEL_DARK)
    c.fill(Capsule(hx - 5.5, hy - 8.6, hx + 1.0, hy - 10.8, 0.6, 0.5), P.STEEL)
    # The lower rim of the dome and the visor slit (looking right).
    rim = Subtract(Circle(hx, hy, 10.6), Box(hx, hy - 3.6, 12.0, 12.0))
    c.fill(rim, P.STEEL_DARK, opacity=0.9)
    c.fill(Subtract(Circle(hx, hy, 10.6), Box(hx, hy - 4.6, 12.0, 12.0)), P.HERO_DARK)
    slit = Box(hx + 5.2, hy + 1.0, 4.6, 1.5, r=1.2)
    c.fill(slit, P.INK)
    c.fill(Box(hx + 7.4, hy + 0.7, 1.0, 0.5, r=0.4), P.SCARF_LIGHT, opacity=0.85)

    # Scarf wrapped round the neck, over the top of the cuirass.
    wrap = Box(16.5, 27.2 + b, 7.8, 2.5, r=2.4)
    c.shaded(wrap, P.SCARF, light=P.SCARF_LIGHT, dark=P.SCARF_DARK, lx=0.0, ly=-1.2)

    # Near arm, in front of the body; the gauntlet is where the sword's hinge sits.
    fx, fy = pose.front_hand
    arm = Capsule(19.5, 31.0 + b, fx, fy + b, 2.5, 2.3)
    c.fill(Grow(arm, 0.9), P.INK, opacity=0.55)
    c.shaded(arm, P.HERO, light=P.HERO_LIGHT, dark=P.HERO_DARK, lx=-1.0, ly=-0.8)
    # Pauldron: a rounded shoulder plate that shows where the arm starts.
    pauldron = Ellipse(19.3, 30.8 + b, 4.3, 3.3, angle=-15)
    c.fill(Grow(pauldron, 0.8), P.INK, opacity=0.6)
    c.shaded(pauldron, P.HERO_LIGHT, light=P.HERO_SHINE, dark=P.HERO, lx=-1.0, ly=-1.0)
    c.fill(Circle(fx, fy + b, 2.6), P.IRON_LIGHT)
    c.fill(Circle(fx - 0.7, fy + b - 0.8, 0.9), P.STEEL, opacity=0.8)

    return c.outlined(P.INK_SOFT, radius=1.1)


def walk_pose(i, n=6):
    p = 2 * math.pi * i / n
    s, co = math.sin(p), math.cos(p)
    front = (16.5 + 5.5 * s, 3.0 * max(0.0, co))
    back = (16.0 - 5.5 * s, 3.0 * max(0.0, -co))
    bob = 0.9 * abs(s) - 0.3
    return Pose(bob=bob, front_foot=front, back_foot=back,
                front_hand=(20.5 - 4.0 * s, 40.0 + abs(s) * 0.5), back_hand=(12.0 + 4.0 * s, 40.0),
                scarf_wave=p * 2, lean=0.6)


def idle_pose(i):
    breath = [0.0, 0.45, 0.9, 0.45][i]
    return Pose(bob=breath, front_foot=(19.5, 0.0), back_foot=(13.0, 0.0),
                front_hand=(21.5, 40.8), back_hand=(11.0, 40.8), scarf_wave=i * math.pi / 2)


def fall_pose():
    return Pose(bob=-0.5, front_foot=(21.5, 3.5), back_foot=(11.0, 1.5),
                front_hand=(25.0, 30.0), back_hand=(8.0, 30.0), scarf_wave=1.0, scarf_lift=1.0)


def make():
    pivot = (0.5, 0.0)
    for i in range(4):
        output.sprite(draw_hero(idle_pose(i)), "hero/idle_%d.png" % i, pivot, "breathing, 0.25 s a frame")
    for i in range(6):
        output.sprite(draw_hero(walk_pose(i)), "hero/move_%d.png" % i, pivot, "walk cycle, 0.1 s a frame")
    output.sprite(draw_hero(fall_pose()), "hero/fall_0.png", pivot, "in the air")
    output.sprite(ghost(draw_hero(idle_pose(0))), "hero/ghost.png", pivot, "the best run's ghost, drawn see-through")


def ghost(c):
    """The hero as a pale glow: every pixel keeps its cover and its light, in icy blue-white, so
    the ghost reads as the hero's shape yet never as the hero itself."""
    pale, bright = (0.62, 0.80, 1.0), (1.0, 1.0, 1.0)
    for i in range(0, len(c.px), 4):
        a = c.px[i + 3]
        if a <= 0:
            continue
        light = (0.3 * c.px[i] + 0.59 * c.px[i + 1] + 0.11 * c.px[i + 2]) / a
        t = min(1.0, 0.35 + light)
        for k in range(3):
            c.px[i + k] = (pale[k] + (bright[k] - pale[k]) * t) * a
    return c


if __name__ == "__main__":
    make()
