"""The dragon: big, round and smug rather than cruel. It lies at the right end of a stage and faces
left, toward the hero who arrives from the left.

Two ways to use it:
- whole frames (384x256): dragon_idle_0..1 (breathing) and dragon_fire_0..2 (rear back, open,
  breathe), each with its head;
- a rig for a moving head: dragon_body_0..1 (no head), dragon_head_asleep / _awake / _talk
  (160x128, pivot at the neck joint), dragon_eyes (one eye, drawn four times too tall so that a
  y scale of 0.25 shows it open and 0.1 a sleepy slit) and dragon_breath_0..2 (a fire stream,
  pivot at the mouth, flames to the left).
"""
import math

from canvas import (Canvas, Box, Capsule, Circle, Ellipse, Grow, Intersect, Polygon, Rotate, SmoothUnion,
                    Subtract, Translate, Union, clamp, mix, with_alpha)
import output
import palette as P
from sprites_fx import flame_shape

W, H = 384, 256
NECK_JOINT = (150.0, 104.0)     # where the head meets the neck, in whole-frame pixels
HEAD_W, HEAD_H = 160, 128
HEAD_ORIGIN = (112.0, 70.0)      # the neck joint inside a head canvas
MOUTH = (-74.0, 8.0)             # the front of the open mouth, from the neck joint (pixels, y down)
EYE = (-30.0, -10.0)             # the eye socket, from the neck joint


def scales(base, dark, cell=10.0, row_h=8.0, strength=0.55):
    """Colour function: overlapping scale arcs drawn darker along their lower edges."""
    def fn(x, y):
        row = math.floor(y / row_h)
        u = (x + (row % 2) * cell / 2) % cell - cell / 2
        v = y - row * row_h
        d = abs(math.hypot(u, v + row_h * 0.35) - cell * 0.62)
        t = clamp(1 - d / 1.1) * strength
        return mix(base, dark, t)
    return fn


# ---------------------------------------------------------------- head

def draw_head(c, hx, hy, state, lift=0.0):
    """Draws the head with its neck joint at (hx, hy). state: 'asleep', 'awake', 'talk', 'fire',
    or 'rig_*' for the head pieces whose eye is a separate sprite."""
    hy -= lift
    rig = state.startswith("rig_")
    mood = state[4:] if rig else state
    open_angle = {"asleep": 0, "awake": 0, "talk": 10, "fire": 26, "inhale": 0}[mood]
    # Horns first: they sweep back over the neck.
    for k, (dx, dy, r) in enumerate(((-6, -20, 6.0), (8, -14, 5.0))):
        horn = Union(Capsule(hx + dx, hy + dy, hx + dx + 24, hy + dy - 16, r, r * 0.6),
                     Capsule(hx + dx + 24, hy + dy - 16, hx + dx + 44, hy + dy - 18, r * 0.6, 0.8))
        c.shaded(horn, P.DRAGON_HORN if k == 0 else mix(P.DRAGON_HORN, P.DRAGON_BELLY_DARK, 0.5),
                 light=P.WHITE, dark=P.DRAGON_BELLY_DARK, lx=-1.2, ly=-1.2)
        for ring in range(3):
            t = 0.2 + ring * 0.22
            c.fill(Circle(hx + dx + 24 * t * 1.4, hy + dy - 16 * t * 1.4, 0.9),
                   P.DRAGON_BELLY_DARK, opacity=0.7)
    # Ear fins: leathery spikes behind the skull.
    fin = Polygon([(hx + 2, hy - 8), (hx + 36, hy - 2), (hx + 26, hy + 6), (hx + 34, hy + 12), (hx + 2, hy + 10)])
    c.shaded(fin, P.DRAGON_WING, light=P.DRAGON_WING_LIGHT, dark=mix(P.DRAGON_WING, P.INK, 0.4))

    # Lower jaw, turned open about its hinge behind the mouth.
    hinge = (hx - 18, hy + 8)
    jaw = Box.from_rect(hx - 74, hy + 4, hx - 14, hy + 20, r=8)
    mouth_inside = Box.from_rect(hx - 70, hy - 4, hx - 16, hy + 14, r=7)
    if open_angle:
        c.fill(Rotate(Grow(mouth_inside, 0), -open_angle * 0.45, *hinge), P.hexc("#5a1426"))
        c.fill(Rotate(Ellipse(hx - 44, hy + 10, 16, 5), -open_angle * 0.5, *hinge), P.hexc("#c94a5a"))
        if mood == "fire":
            c.glow(hx - 62, hy + 8, 26, P.HAZARD_HOT, strength=0.7)
    jaw_t = Rotate(jaw, -open_angle, *hinge)
    c.shaded(jaw_t, P.DRAGON_BELLY, light=mix(P.DRAGON_BELLY, P.WHITE, 0.35), dark=P.DRAGON_BELLY_DARK)
    # Lower teeth along the top of the jaw.
    for k in range(4):
        tx = hx - 66 + k * 11
        tooth = Polygon([(tx - 2.6, hy + 5), (tx + 2.6, hy + 5), (tx, hy - 1)])
        c.fill(Rotate(tooth, -open_angle, *hinge), P.WHITE)

    # Skull and snout.
    skull = SmoothUnion(10, Ellipse(hx - 16, hy - 6, 30, 23), Box.from_rect(hx - 80, hy - 18, hx - 20, hy + 8, r=12))
    c.shaded(skull, scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK, lx=-2.0, ly=-2.0)
    # Upper lip and fangs.
    c.fill(Box.from_rect(hx - 78, hy + 2, hx - 22, hy + 8, r=3), P.DRAGON_DARK, opacity=0.9)
    for tx in (hx - 70, hx - 40):
        c.fill(Polygon([(tx - 3, hy + 6), (tx + 3, hy + 6), (tx, hy + 14 + open_angle * 0.1)]), P.WHITE)
    # Nostril, with smoke when it inhales.
    c.fill(Ellipse(hx - 70, hy - 9, 4, 2.4, angle=-15), P.INK)
    if mood == "asleep":
        # A thread of smoke curls from the nostril as it sleeps.
        for k in range(4):
            c.fill(Circle(hx - 76 - k * 3 + math.sin(k * 1.8) * 3, hy - 14 - k * 7, 2.2 + k * 0.7),
                   with_alpha(P.hexc("#9d97b0"), 0.5 - k * 0.1))
    if mood == "inhale":
        for k, (sx, sy, r) in enumerate(((hx - 80, hy - 18, 6), (hx - 90, hy - 28, 8), (hx - 96, hy - 42, 9))):
            c.fill(Circle(sx, sy, r), with_alpha(P.hexc("#9d97b0"), 0.55 - k * 0.13))
    # Brow ridge and the eye.
    ex, ey = hx + EYE[0], hy + EYE[1]
    c.fill(Ellipse(ex, ey, 10, 8), P.DRAGON_DARK)
    if rig:
        c.fill(Ellipse(ex, ey, 7.5, 5.5), P.INK)
    else:
        draw_eye(c, ex, ey, mood)
    # Asleep, the brow sinks over the eye; awake it lifts.
    sink = 3.5 if mood == "asleep" else 0.0
    brow = Capsule(ex - 12, ey - 8 + sink, ex + 12, ey - 11 + sink * 0.5, 3.6, 2.6)
    c.shaded(brow, P.DRAGON, light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK, lx=0, ly=-1.5)
    # Cheek spikes.
    for k in range(3):
        sx = hx - 4 + k * 9
        c.fill(Polygon([(sx - 4, hy + 10), (sx + 4, hy + 10), (sx + 6, hy + 22 - k * 2)]), P.DRAGON_HORN)
    if mood == "fire":
        c.glow(hx - 78, hy + 6, 14, P.WHITE, strength=0.5)


def draw_eye(c, ex, ey, mood, yscale=1.0):
    if mood == "asleep":
        lid = Capsule(ex - 7, ey + 1, ex + 7, ey + 0.5, 1.4)
        c.fill(lid, P.INK)
        c.fill(Capsule(ex - 6, ey + 3, ex + 6, ey + 2.5, 0.7), P.DRAGON_LIGHT, opacity=0.7)
        return
    c.glow(ex, ey, 12, P.GOLD, strength=0.35)
    c.fill(Ellipse(ex, ey, 7.5, 5.5 * yscale), P.GOLD)
    c.fill(Ellipse(ex, ey + 1.5 * yscale, 7.5, 3.5 * yscale), P.GOLD_DARK, opacity=0.5,
           clip=Ellipse(ex, ey, 7.5, 5.5 * yscale))
    c.fill(Ellipse(ex - 1.0, ey, 1.6, 5.0 * yscale), P.INK)
    c.fill(Circle(ex - 3.2, ey - 2.0 * yscale, 1.3), P.WHITE, opacity=0.9)
    # The heavy upper lid gives the smug look.
    c.fill(Intersect(Ellipse(ex, ey, 7.6, 5.6 * yscale), Box(ex, ey - 4.6 * yscale, 9, 2.6 * yscale)),
           P.DRAGON_DARK)


# ---------------------------------------------------------------- body

def draw_body(c, breath=0.0, tail_phase=0.0, chest=0.0, with_neck=True):
    """Everything but the head. breath: 0..1 swells the body; chest: 0..1 puffs it for fire."""
    by = 178.0 - breath * 2.0
    ry = 64.0 + breath * 2.5 + chest * 4
    # Far wing, folded behind the back.
    wing_back = Polygon([(250, by - 50), (300, by - 118), (318, by - 124), (338, by - 98), (356, by - 70),
                         (330, by - 58)])
    c.shaded(wing_back, mix(P.DRAGON_WING, P.INK, 0.3), light=P.DRAGON_WING, lx=-1.5, ly=-1.5)
    # Tail: a chain of shrinking segments that curls round the front on the ground.
    pts = []
    for k in range(15):
        t = k / 14
        a = math.pi * (0.05 + 1.05 * t)
        x = 300 - 85 * t + math.cos(a) * 60 * (1 - 0.3 * t)
        y = 236 - math.sin(a * 0.5) * 8 + math.sin(tail_phase + t * 4) * 2 * t
        pts.append((x, y, 19 - 15 * t))
    tail = Union(*[Capsule(x0, y0, x1, y1, r0, r1) for (x0, y0, r0), (x1, y1, r1) in zip(pts, pts[1:])])
    c.shaded(tail, scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK)
    tx, ty, _ = pts[-1]
    spade = Polygon([(tx + 2, ty - 1), (tx - 12, ty - 11), (tx - 18, ty + 1), (tx - 10, ty + 8)])
    c.shaded(spade, P.DRAGON_WING, light=P.DRAGON_WING_LIGHT, dark=mix(P.DRAGON_WING, P.INK, 0.4))
    # Back haunch and foot.
    c.shaded(Ellipse(318, by + 18, 44, 40), scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT,
             dark=P.DRAGON_DARK, lx=-2, ly=-2)
    # Body.
    body = SmoothUnion(16, Ellipse(262, by, 98, ry), Ellipse(206, by + 18, 56, 46))
    c.shaded(body, scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK, lx=-2.5, ly=-2.5)
    # Dorsal spines along the back.
    for k in range(7):
        a = math.pi * (0.62 + k * 0.055)
        sx = 262 + math.cos(a) * 98
        sy = by - math.sin(a) * ry
        nx, ny = math.cos(a), -math.sin(a)
        c.fill(Polygon([(sx - ny * 7, sy + nx * 7), (sx + nx * 16, sy + ny * 16), (sx + ny * 7, sy - nx * 7)]),
               P.DRAGON_HORN)
    # Neck: from the chest up to the head's joint.
    if with_neck:
        jx, jy = NECK_JOINT
        neck = SmoothUnion(12, Capsule(210, by - 10, jx + 20, jy + 14, 34, 24), Circle(jx + 6, jy + 2, 22))
        c.shaded(neck, scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK, lx=-2, ly=-2)
        throat = Capsule(196, by + 10, jx + 6, jy + 24, 22, 12)
        c.fill(Intersect(throat, neck), P.DRAGON_BELLY)
        for k in range(6):
            t = k / 6
            x = 196 + (jx + 6 - 196) * t
            y = by + 10 + (jy + 24 - by - 10) * t
            c.fill(Intersect(Capsule(x - 20, y + 6, x + 10, y - 4, 1.0), Intersect(throat, neck)),
                   P.DRAGON_BELLY_DARK)
    # Belly plates.
    belly = Intersect(Ellipse(214, by + 26, 48, 44 + chest * 3), body)
    c.fill(belly, P.DRAGON_BELLY)
    for k in range(6):
        y = by - 8 + k * 11
        c.fill(Intersect(Capsule(160, y, 268, y + 6, 1.2), belly), P.DRAGON_BELLY_DARK)
    c.fill(Intersect(Grow(lit_edge(belly), 0), belly), mix(P.DRAGON_BELLY, P.WHITE, 0.3))
    # Near wing, folded against the side.
    wing = Polygon([(250, by - 30), (292, by - 98), (308, by - 104), (326, by - 80), (344, by - 44), (330, by - 18),
                    (300, by - 10)])
    wing = Subtract(wing, Union(Circle(345, by - 64, 12), Circle(345, by - 28, 11), Circle(316, by - 10, 10)))
    c.shaded(wing, P.DRAGON_WING, light=P.DRAGON_WING_LIGHT, dark=mix(P.DRAGON_WING, P.INK, 0.4))
    for fx, fy in ((326, by - 80), (344, by - 44), (330, by - 18)):
        c.fill(Capsule(292, by - 96, fx, fy, 1.8, 1.0), mix(P.DRAGON_WING, P.INK, 0.45))
    c.fill(Circle(292, by - 98, 4), P.DRAGON_HORN)
    # Front leg with claws on the ground.
    leg = Union(Capsule(196, by + 20, 182, 240, 17, 14), Ellipse(176, 246, 22, 10))
    c.shaded(leg, scales(P.DRAGON, P.DRAGON_DARK), light=P.DRAGON_LIGHT, dark=P.DRAGON_DARK)
    for k in range(3):
        cx = 158 + k * 10
        c.fill(Polygon([(cx - 4, 249), (cx + 4, 249), (cx - 5, 256)]), P.DRAGON_HORN)
    # Back foot claws.
    for k in range(3):
        cx = 296 + k * 10
        c.fill(Polygon([(cx - 4, 250), (cx + 4, 250), (cx - 5, 256)]), P.DRAGON_HORN)


def lit_edge(shape):
    return Subtract(shape, Translate(shape, 3, 3))


# ---------------------------------------------------------------- fire stream

def breath(frame, w=256, h=96):
    """A cone of fire from the mouth at the right edge, rolling out to the left. Each colour is laid
    over the whole stream before the next, so the puffs merge into one flame."""
    c = Canvas(w, h)
    reach = [0.45, 0.8, 1.0][frame]
    cy = h / 2
    c.glow(w - h * 0.45, cy, h * 0.45, P.HAZARD_HOT, strength=0.5)
    puffs = []
    for k in range(22):
        t = (k + 0.5) / 22 * reach
        x = w - 6 - t * (w - h * 0.42)
        r = h * (0.08 + 0.34 * t)
        wob = math.sin(frame * 2.1 + k * 0.6) * h * 0.06 * t
        puffs.append((x, cy + wob, r, t))
    for color, scale in ((P.HAZARD_DEEP, 1.0), (P.HAZARD, 0.74), (P.HAZARD_HOT, 0.5), (P.hexc("#fff3c4"), 0.26)):
        shape = Union(*[Ellipse(x, y, r * scale * 1.25, r * scale) for x, y, r, t in puffs])
        c.fill(shape, color)
    # Tongues licking up and down off the stream.
    for k in range(6):
        t = (k + 0.7) / 7 * reach
        x = w - 6 - t * (w - h * 0.42)
        up = k % 2 == 0
        r = h * (0.08 + 0.34 * t)
        base_y = cy - r * 0.6 if up else cy + r * 0.6
        tongue = flame_shape(x, base_y, h * (0.12 + 0.12 * t), h * (0.05 + 0.04 * t), frame * 1.3 + k)
        if not up:
            tongue = Rotate(tongue, 180, x, base_y)
        c.fill(tongue, P.HAZARD_DEEP, opacity=0.9)
    return c


# ---------------------------------------------------------------- frames

def whole(state, breath_amt, tail_phase, chest=0.0, lift=0.0, fire=None):
    c = Canvas(W, H)
    body = Canvas(W, H)
    draw_body(body, breath_amt, tail_phase, chest)
    draw_head(body, NECK_JOINT[0], NECK_JOINT[1] + breath_amt * 1.5, state, lift)
    c.draw(body.outlined(P.INK_SOFT, radius=1.6))
    if fire is not None:
        # The stream starts inside the open mouth and runs out of the frame to the left.
        mouth_x = int(NECK_JOINT[0] - 60)
        stream = breath(fire, mouth_x, 80)
        c.draw(stream, 0, int(NECK_JOINT[1] + 10 - lift - 40))
    return c


def body_only(breath_amt, tail_phase):
    c = Canvas(W, H)
    draw_body(c, breath_amt, tail_phase)
    return c.outlined(P.INK_SOFT, radius=1.6)


def head_piece(state):
    c = Canvas(HEAD_W, HEAD_H)
    draw_head(c, HEAD_ORIGIN[0], HEAD_ORIGIN[1], "rig_" + state)
    return c.outlined(P.INK_SOFT, radius=1.6)


def eye_piece():
    """16x44: one eye drawn four times its height; the game squashes it with the eyes' y scale."""
    c = Canvas(16, 44)
    ex, ey = 8, 22
    c.fill(Ellipse(ex, ey, 7.2, 21), P.GOLD)
    c.fill(Ellipse(ex, ey + 6, 7.2, 13), P.GOLD_DARK, opacity=0.45, clip=Ellipse(ex, ey, 7.2, 21))
    c.fill(Ellipse(ex - 1.0, ey, 1.7, 19), P.INK)
    c.fill(Ellipse(ex - 3.4, ey - 8, 1.3, 5), P.WHITE, opacity=0.9)
    return c


def make():
    head_pivot = (HEAD_ORIGIN[0] / HEAD_W, 1 - HEAD_ORIGIN[1] / HEAD_H)
    for f in range(2):
        output.sprite(whole("awake", [0.0, 1.0][f], f * 1.2), "world/dragon_idle_%d.png" % f, (0.5, 0.0),
                      "whole dragon, faces left; 0.8 s a frame")
    fire_frames = [whole("inhale", 1.0, 0.0, chest=1.0, lift=10.0),
                   whole("fire", 0.4, 0.6, chest=0.5, lift=2.0, fire=1),
                   whole("fire", 0.2, 1.2, chest=0.3, lift=0.0, fire=2)]
    for f, frame in enumerate(fire_frames):
        output.sprite(frame, "world/dragon_fire_%d.png" % f, (0.5, 0.0), "whole dragon breathing fire")
    for f in range(2):
        output.sprite(body_only([0.0, 1.0][f], f * 1.2), "world/dragon_body_%d.png" % f, (0.5, 0.0),
                      "rig: body without head; the head's pivot goes at (%.3f, %.3f) units from this pivot"
                      % ((NECK_JOINT[0] - W / 2) / output.PPU, (H - NECK_JOINT[1]) / output.PPU))
    for state in ("asleep", "awake", "talk"):
        output.sprite(head_piece(state), "world/dragon_head_%s.png" % state, head_pivot,
                      "rig: head; pivot at the neck joint; its eye socket takes dragon_eyes")
    output.sprite(eye_piece(), "world/dragon_eyes.png", (0.5, 0.5),
                  "rig: y scale 0.25 open, 0.1 asleep; its centre goes on the head's socket, (%.3f, %.3f) units"
                  " from the head's pivot" % (EYE[0] / output.PPU, -EYE[1] / output.PPU))
    for f in range(3):
        output.sprite(breath(f), "world/dragon_breath_%d.png" % f, (1.0, 0.5),
                      "rig: fire stream, flames to the left; its pivot goes on the mouth, (%.3f, %.3f) units"
                      " from the head's pivot" % (MOUTH[0] / output.PPU, -MOUTH[1] / output.PPU))


if __name__ == "__main__":
    make()
