"""A small vector-style painter: shapes are signed distance functions (negative inside, in pixels),
filled with analytic anti-aliasing onto an RGBA canvas that keeps premultiplied float colour.

Image coordinates: x to the right, y down, pixel (i, j) covers [i, i+1) x [j, j+1); its centre is
(i + 0.5, j + 0.5). Colours are (r, g, b, a) floats from 0 to 1, not premultiplied.
"""
import math

import pngio


# ---------------------------------------------------------------- colours

def hexc(text, a=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- shapes

class Shape:
    def sdf(self, x, y):
        raise NotImplementedError

    def bounds(self):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r

    def bounds(self):
        return (self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r)


class Ellipse(Shape):
    """An ellipse, optionally turned by `angle` degrees (clockwise on screen, since y is down)."""

    def __init__(self, cx, cy, rx, ry, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, max(rx, 1e-3), max(ry, 1e-3)
        a = math.radians(angle)
        self.c, self.s = math.cos(a), math.sin(a)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = dx * self.c + dy * self.s
        v = -dx * self.s + dy * self.c
        k0 = math.hypot(u / self.rx, v / self.ry)
        if k0 < 1e-6:
            return -min(self.rx, self.ry)
        k1 = math.hypot(u / (self.rx * self.rx), v / (self.ry * self.ry))
        return k0 * (k0 - 1.0) / k1

    def bounds(self):
        r = max(self.rx, self.ry)
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)


class Box(Shape):
    """A box with half sizes hw, hh, corner radius r and a turn of `angle` degrees."""

    def __init__(self, cx, cy, hw, hh, r=0.0, angle=0.0):
        self.cx, self.cy, self.hw, self.hh, self.r = cx, cy, hw, hh, min(r, hw, hh)
        a = math.radians(angle)
        self.c, self.s = math.cos(a), math.sin(a)

    @staticmethod
    def from_rect(x0, y0, x1, y1, r=0.0):
        return Box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = abs(dx * self.c + dy * self.s) - self.hw + self.r
        v = abs(-dx * self.s + dy * self.c) - self.hh + self.r
        outside = math.hypot(max(u, 0.0), max(v, 0.0))
        return outside + min(max(u, v), 0.0) - self.r

    def bounds(self):
        r = math.hypot(self.hw, self.hh)
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)


class Capsule(Shape):
    """A segment from (x0, y0) to (x1, y1) with radius r0 at the start and r1 at the end."""

    def __init__(self, x0, y0, x1, y1, r0, r1=None):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.r0 = r0
        self.r1 = r0 if r1 is None else r1
        self.dx, self.dy = x1 - x0, y1 - y0
        self.len2 = max(self.dx * self.dx + self.dy * self.dy, 1e-9)

    def sdf(self, x, y):
        px, py = x - self.x0, y - self.y0
        h = clamp((px * self.dx + py * self.dy) / self.len2)
        return math.hypot(px - self.dx * h, py - self.dy * h) - (self.r0 + (self.r1 - self.r0) * h)

    def bounds(self):
        r = max(self.r0, self.r1)
        return (min(self.x0, self.x1) - r, min(self.y0, self.y1) - r,
                max(self.x0, self.x1) + r, max(self.y0, self.y1) + r)


class Polygon(Shape):
    def __init__(self, points):
        self.p = [(float(x), float(y)) for x, y in points]

    def sdf(self, x, y):
        p = self.p
        n = len(p)
        d = (x - p[0][0]) ** 2 + (y - p[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = p[i]
            xj, yj = p[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ee = ex * ex + ey * ey
            h = clamp((wx * ex + wy * ey) / ee) if ee > 0 else 0.0
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)

    def bounds(self):
        xs = [q[0] for q in self.p]
        ys = [q[1] for q in self.p]
        return (min(xs), min(ys), max(xs), max(ys))


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)

    def bounds(self):
        bs = [s.bounds() for s in self.shapes]
        return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))


class SmoothUnion(Shape):
    """A union whose seams are rounded over about k pixels, for organic forms."""

    def __init__(self, k, *shapes):
        self.k, self.shapes = k, shapes

    def sdf(self, x, y):
        d = self.shapes[0].sdf(x, y)
        k = self.k
        for s in self.shapes[1:]:
            d2 = s.sdf(x, y)
            h = clamp(0.5 + 0.5 * (d2 - d) / k)
            d = d2 + (d - d2) * h - k * h * (1 - h)
        return d

    def bounds(self):
        b = Union(*self.shapes).bounds()
        return (b[0] - self.k, b[1] - self.k, b[2] + self.k, b[3] + self.k)


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))

    def bounds(self):
        a, b = self.a.bounds(), self.b.bounds()
        return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


class Subtract(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), -self.b.sdf(x, y))

    def bounds(self):
        return self.a.bounds()


class Grow(Shape):
    """The shape made fatter by `amount` pixels (thinner when negative)."""

    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount

    def sdf(self, x, y):
        return self.shape.sdf(x, y) - self.amount

    def bounds(self):
        b = self.shape.bounds()
        a = max(self.amount, 0)
        return (b[0] - a, b[1] - a, b[2] + a, b[3] + a)


class Translate(Shape):
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy

    def sdf(self, x, y):
        return self.shape.sdf(x - self.dx, y - self.dy)

    def bounds(self):
        b = self.shape.bounds()
        return (b[0] + self.dx, b[1] + self.dy, b[2] + self.dx, b[3] + self.dy)


class Rotate(Shape):
    """Turns a shape by `angle` degrees about (cx, cy), clockwise on screen."""

    def __init__(self, shape, angle, cx, cy):
        self.shape, self.cx, self.cy = shape, cx, cy
        a = math.radians(angle)
        self.c, self.s = math.cos(a), math.sin(a)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.shape.sdf(self.cx + dx * self.c + dy * self.s, self.cy - dx * self.s + dy * self.c)

    def bounds(self):
        b = self.shape.bounds()
        r = max(math.hypot(px - self.cx, py - self.cy) for px in (b[0], b[2]) for py in (b[1], b[3]))
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)


class Flip(Shape):
    """Mirrors a shape left to right about the vertical line x = axis."""

    def __init__(self, shape, axis):
        self.shape, self.axis = shape, axis

    def sdf(self, x, y):
        return self.shape.sdf(2 * self.axis - x, y)

    def bounds(self):
        b = self.shape.bounds()
        return (2 * self.axis - b[2], b[1], 2 * self.axis - b[0], b[3])


def lit_rim(shape, dx, dy):
    """The crescent of `shape` that faces the light: what is left after moving it by (dx, dy)
    away from the light and cutting that copy out."""
    return Subtract(shape, Translate(shape, dx, dy))


# ---------------------------------------------------------------- noise

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(x, y, seed, px=0, py=0):
    """Smooth value noise in 0..1 with lattice spacing 1; it repeats every px cells in x and py
    in y when those are set, so tiles made from it wrap without a seam."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def corner(cx, cy):
        if px:
            cx %= px
        if py:
            cy %= py
        return _hash(cx, cy, seed)

    a = corner(ix, iy)
    b = corner(ix + 1, iy)
    c = corner(ix, iy + 1)
    d = corner(ix + 1, iy + 1)
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy


def fbm(x, y, seed, octaves=3, px=0, py=0):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, seed + o * 101, px, py)
        norm += amp
        amp *= 0.5
        x, y = x * 2, y * 2
        px, py = px * 2, py * 2
    return total / norm


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    # -- pixel access (premultiplied)
    def get(self, x, y):
        i = (y * self.w + x) * 4
        return self.px[i], self.px[i + 1], self.px[i + 2], self.px[i + 3]

    def _over(self, i, r, g, b, a):
        """Puts premultiplied colour over pixel index i."""
        px = self.px
        k = 1.0 - a
        px[i] = r + px[i] * k
        px[i + 1] = g + px[i + 1] * k
        px[i + 2] = b + px[i + 2] * k
        px[i + 3] = a + px[i + 3] * k

    def _pixel_range(self, b):
        x0 = max(int(math.floor(b[0])) - 1, 0)
        x1 = min(int(math.ceil(b[2])) + 1, self.w)
        y0 = max(int(math.floor(b[1])) - 1, 0)
        y1 = min(int(math.ceil(b[3])) + 1, self.h)
        return x0, x1, y0, y1

    def fill(self, shape, color, opacity=1.0, mode="over", wrap_x=False, clip=None):
        """Fills a shape. `color` is a colour or a function (x, y) -> colour. With wrap_x the
        shape's parts beyond the left or right edge come back on the other side (tiles).
        `clip`: only paint where this other shape is."""
        b = shape.bounds()
        w = self.w
        if wrap_x:
            # Every copy of the shape one tile to the left or right that reaches into the tile.
            shifts = [k * w for k in range(-2, 3) if b[0] + k * w < w + 1 and b[2] + k * w > -1]
            x0, x1 = 0, w
            y0 = max(int(math.floor(b[1])) - 1, 0)
            y1 = min(int(math.ceil(b[3])) + 1, self.h)
        else:
            shifts = [0]
            x0, x1, y0, y1 = self._pixel_range(b)
        fn = color if callable(color) else None
        px = self.px
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * w
            for x in range(x0, x1):
                best = 1e9
                cx = x + 0.5
                for s in shifts:
                    d = shape.sdf(cx - s, cy)
                    if d < best:
                        best, sx = d, cx - s
                cov = 0.5 - best
                if cov <= 0:
                    continue
                if cov > 1:
                    cov = 1.0
                if clip is not None:
                    cc = 0.5 - clip.sdf(cx, cy)
                    if cc <= 0:
                        continue
                    if cc < 1:
                        cov *= cc
                c = fn(sx, cy) if fn else color
                a = c[3] * cov * opacity
                if a <= 0:
                    continue
                i = (row + x) * 4
                if mode == "add":
                    px[i] += c[0] * a
                    px[i + 1] += c[1] * a
                    px[i + 2] += c[2] * a
                    px[i + 3] = min(1.0, px[i + 3] + a)
                elif mode == "atop":
                    # Paints only over what is already there, keeping its alpha.
                    da = px[i + 3]
                    if da <= 0:
                        continue
                    k = 1.0 - a
                    px[i] = c[0] * a * da + px[i] * k
                    px[i + 1] = c[1] * a * da + px[i + 1] * k
                    px[i + 2] = c[2] * a * da + px[i + 2] * k
                else:
                    self._over(i, c[0] * a, c[1] * a, c[2] * a, a)

    def shaded(self, shape, base, light=None, dark=None, lx=-1.5, ly=-1.5, **kw):
        """Flat shading: a base fill, a lit crescent toward the upper left and a shadow crescent
        toward the lower right, each the width of the offset."""
        self.fill(shape, base, **kw)
        if dark is not None:
            self.fill(lit_rim(shape, lx, ly), dark, **kw)
        if light is not None:
            self.fill(lit_rim(shape, -lx, -ly), light, **kw)

    def glow(self, cx, cy, radius, color, strength=1.0, power=2.0, wrap_x=False):
        """Adds a soft radial light that fades to nothing at `radius`."""
        self.fill(Circle(cx, cy, radius),
                  lambda x, y: with_alpha(color, color[3] * strength *
                                          (1 - clamp(math.hypot(x - cx, y - cy) / radius)) ** power),
                  mode="add", wrap_x=wrap_x)

    def map(self, fn):
        """fn(x, y, (r, g, b, a) straight) -> straight colour, for every pixel."""
        px = self.px
        for y in range(self.h):
            for x in range(self.w):
                i = (y * self.w + x) * 4
                a = px[i + 3]
                if a > 0:
                    c = (px[i] / a, px[i + 1] / a, px[i + 2] / a, a)
                else:
                    c = (0.0, 0.0, 0.0, 0.0)
                r, g, b, na = fn(x, y, c)
                px[i], px[i + 1], px[i + 2], px[i + 3] = r * na, g * na, b * na, na

    def draw(self, other, dx=0, dy=0, opacity=1.0, wrap_x=False):
        """Puts another canvas over this one at an integer offset."""
        for y in range(other.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                tx = x + dx
                if wrap_x:
                    tx %= self.w
                elif tx < 0 or tx >= self.w:
                    continue
                j = (y * other.w + x) * 4
                a = other.px[j + 3] * opacity
                if a <= 0:
                    continue
                self._over((ty * self.w + tx) * 4, other.px[j] * opacity, other.px[j + 1] * opacity,
                           other.px[j + 2] * opacity, a)

    def outlined(self, color, radius=1.5, wrap_x=False):
        """A copy with a soft outline of `color` around everything drawn: the alpha is spread by
        `radius` pixels and the outline colour sits under the drawing."""
        r = int(math.ceil(radius + 0.5))
        offsets = []
        for oy in range(-r, r + 1):
            for ox in range(-r, r + 1):
                wgt = clamp(radius + 0.5 - math.hypot(ox, oy))
                if wgt > 0:
                    offsets.append((ox, oy, wgt))
        w, h = self.w, self.h
        src = self.px
        out = Canvas(w, h)
        dst = out.px
        for y in range(h):
            for x in range(w):
                best = 0.0
                for ox, oy, wgt in offsets:
                    sx, sy = x + ox, y + oy
                    if sy < 0 or sy >= h:
                        continue
                    if wrap_x:
                        sx %= w
                    elif sx < 0 or sx >= w:
                        continue
                    a = src[(sy * w + sx) * 4 + 3] * wgt
                    if a > best:
                        best = a
                        if best >= 1.0:
                            break
                if best > 0:
                    a = best * color[3]
                    i = (y * w + x) * 4
                    dst[i], dst[i + 1], dst[i + 2], dst[i + 3] = color[0] * a, color[1] * a, color[2] * a, a
        out.draw(self)
        return out

    def resized_rows(self, new_h):
        """Area-averaged vertical resampling to new_h rows (used to pre-squash art that the game
        stretches back)."""
        out = Canvas(self.w, new_h)
        scale = self.h / new_h
        for y in range(new_h):
            top, bottom = y * scale, (y + 1) * scale
            for x in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                sy = int(top)
                while sy < bottom and sy < self.h:
                    cover = min(bottom, sy + 1) - max(top, sy)
                    i = (sy * self.w + x) * 4
                    for k in range(4):
                        acc[k] += self.px[i + k] * cover
                    sy += 1
                o = (y * self.w + x) * 4
                for k in range(4):
                    out.px[o + k] = acc[k] / scale
        return out

    def scaled(self, factor):
        """Nearest-neighbour enlargement, for contact sheets."""
        out = Canvas(self.w * factor, self.h * factor)
        for y in range(out.h):
            for x in range(out.w):
                i = ((y // factor) * self.w + x // factor) * 4
                o = (y * out.w + x) * 4
                out.px[o:o + 4] = self.px[i:i + 4]
        return out

    def to_rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = px[i + 3]
            if a <= 0.0005:
                continue  # fully clear pixels stay (0, 0, 0, 0) so files compress and compare well
            a = min(a, 1.0)
            out[i] = int(clamp(px[i] / a) * 255 + 0.5)
            out[i + 1] = int(clamp(px[i + 1] / a) * 255 + 0.5)
            out[i + 2] = int(clamp(px[i + 2] / a) * 255 + 0.5)
            out[i + 3] = int(a * 255 + 0.5)
        return out

    def save(self, path):
        pngio.write_png(path, self.w, self.h, self.to_rgba_bytes())

    @staticmethod
    def load(path):
        w, h, data = pngio.read_png(path)
        c = Canvas(w, h)
        for i in range(0, len(data), 4):
            a = data[i + 3] / 255.0
            c.px[i] = data[i] / 255.0 * a
            c.px[i + 1] = data[i + 1] / 255.0 * a
            c.px[i + 2] = data[i + 2] / 255.0 * a
            c.px[i + 3] = a
        return c
