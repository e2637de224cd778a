"""A small synthesiser for the game's music and sound effects: wavetable oscillators, envelopes,
noise, simple filters, a reverb, and mixing into buffers that may wrap around (loops).

All buffers are lists of floats at 22050 Hz, mono; files are written 16-bit.
"""
import math
import random
import wave
import struct

SR = 22050
TABLE_SIZE = 2048
NYQUIST_MARGIN = 0.45  # keep partials below this fraction of the sample rate


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- wavetables

_TIMBRES = {
    "sine": lambda n: 1.0 if n == 1 else 0.0,
    "saw": lambda n: 1.0 / n,
    "square": lambda n: (1.0 / n) if n % 2 else 0.0,
    "tri": lambda n: ((-1) ** ((n - 1) // 2)) / (n * n) if n % 2 else 0.0,
    "soft": lambda n: 1.0 / (n * n),                       # a mellow, rounded saw
    "reed": lambda n: (1.0 / n) * (1.0 if n % 2 else 0.45),  # square-ish with some even partials
    "organ": lambda n: {1: 1.0, 2: 0.5, 3: 0.3, 4: 0.25, 6: 0.12, 8: 0.08}.get(n, 0.0),
}
_cache = {}


def table(timbre, freq):
    """The single-cycle table for a timbre with as many partials as fit under the Nyquist margin at
    this frequency (tables are shared per octave band)."""
    limit = max(1, int(SR * NYQUIST_MARGIN / max(freq, 1.0)))
    band = 1
    while band * 2 <= limit:
        band *= 2
    key = (timbre, band)
    t = _cache.get(key)
    if t is None:
        amp = _TIMBRES[timbre]
        parts = [(n, amp(n)) for n in range(1, band + 1) if amp(n) != 0.0]
        t = [0.0] * (TABLE_SIZE + 1)
        for i in range(TABLE_SIZE):
            ph = 2 * math.pi * i / TABLE_SIZE
            t[i] = sum(a * math.sin(n * ph) for n, a in parts)
        peak = max(abs(v) for v in t) or 1.0
        t = [v / peak for v in t]
        t[TABLE_SIZE] = t[0]
        _cache[key] = t
    return t


# ---------------------------------------------------------------- envelopes

def adsr(n, attack, decay, sustain, release, hold=None):
    """n samples; the note is held for `hold` seconds (default: until the release must start)."""
    a = max(1, int(attack * SR))
    d = max(1, int(decay * SR))
    r = max(1, int(release * SR))
    h = n - r if hold is None else min(n, int(hold * SR))
    env = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < h:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            env[i] = level
        else:
            k = (i - h) / r
            env[i] = level * max(0.0, 1.0 - k) ** 2
    return env


def perc(n, attack, decay_time):
    """A quick attack and an exponential fall to -60 dB over decay_time seconds."""
    a = max(1, int(attack * SR))
    k = math.log(1000.0) / max(decay_time * SR, 1)
    return [(i / a) if i < a else math.exp(-(i - a) * k) for i in range(n)]


# ---------------------------------------------------------------- sources

def tone(freq, dur, timbre="sine", env=None, vibrato=0.0, vib_rate=5.0, glide_to=None, bright=None,
         dark_timbre="sine", phase=0.0, detune_cents=0.0):
    """One oscillator note. freq may glide to glide_to over the note. With `bright` (a list like
    env) the note crossfades from dark_timbre (0) to timbre (1), a cheap filter sweep."""
    n = int(dur * SR)
    f0 = freq * 2 ** (detune_cents / 1200.0)
    f1 = f0 if glide_to is None else glide_to * 2 ** (detune_cents / 1200.0)
    t_hi = table(timbre, max(f0, f1))
    t_lo = table(dark_timbre, max(f0, f1)) if bright is not None else None
    out = [0.0] * n
    ph = phase * TABLE_SIZE
    ts = TABLE_SIZE
    for i in range(n):
        f = f0 + (f1 - f0) * (i / n) if f1 != f0 else f0
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vib_rate * i / SR)
        ph += f * ts / SR
        if ph >= ts:
            ph -= ts * int(ph / ts)
        j = int(ph)
        fr = ph - j
        v = t_hi[j] + (t_hi[j + 1] - t_hi[j]) * fr
        if t_lo is not None:
            b = bright[i]
            v2 = t_lo[j] + (t_lo[j + 1] - t_lo[j]) * fr
            v = v2 + (v - v2) * b
        out[i] = v * (env[i] if env is not None else 1.0)
    return out


def partials(freq, dur, ratios, decays, amps=None, attack=0.002):
    """Inharmonic sines with their own decay times: bells, chimes, metal."""
    n = int(dur * SR)
    out = [0.0] * n
    amps = amps or [1.0] * len(ratios)
    for r, dcy, amp in zip(ratios, decays, amps):
        f = freq * r
        if f >= SR * NYQUIST_MARGIN:
            continue
        w = 2 * math.pi * f / SR
        k = math.log(1000.0) / max(dcy * SR, 1)
        a = max(1, int(attack * SR))
        for i in range(n):
            e = (i / a) if i < a else math.exp(-(i - a) * k)
            out[i] += amp * e * math.sin(w * i)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# ---------------------------------------------------------------- filters

def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz, or a function of the sample index."""
    y = [0.0] * len(x)
    s = 0.0
    fixed = not callable(cutoff)
    a = 1 - math.exp(-2 * math.pi * cutoff / SR) if fixed else 0.0
    for i, v in enumerate(x):
        if not fixed and i % 16 == 0:
            a = 1 - math.exp(-2 * math.pi * max(cutoff(i), 10.0) / SR)
        s += a * (v - s)
        y[i] = s
    return y


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, centre, q=2.0):
    """Two-pole resonant band-pass (constant peak gain); centre in Hz or a function of the index."""
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(centre)
    b0 = a1 = a2 = 0.0

    def coeffs(f):
        w = 2 * math.pi * min(max(f, 20.0), SR * 0.45) / SR
        alpha = math.sin(w) / (2 * q)
        norm = 1 + alpha
        return alpha / norm, -2 * math.cos(w) / norm, (1 - alpha) / norm

    if fixed:
        b0, a1, a2 = coeffs(centre)
    for i, v in enumerate(x):
        if not fixed and i % 16 == 0:
            b0, a1, a2 = coeffs(centre(i))
        out = b0 * v - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, out
        y[i] = out
    return y


# ---------------------------------------------------------------- mixing

def buffer(seconds):
    return [0.0] * int(round(seconds * SR))


def add(dst, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Mixes src into dst starting at a time; with wrap, what runs past the end comes in at the
    start, so a loop's last notes ring on into its first bar."""
    start = int(round(at_seconds * SR))
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def scale(x, g):
    return [v * g for v in x]


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, target):
    p = peak(x)
    return x if p == 0 else [v * target / p for v in x]


def fade(x, fade_in=0.004, fade_out=0.01):
    """Short fades at both ends so a one-shot never starts or stops with a click."""
    n = len(x)
    a = min(int(fade_in * SR), n // 2)
    b = min(int(fade_out * SR), n // 2)
    y = list(x)
    for i in range(a):
        y[i] *= i / a
    for i in range(b):
        y[n - 1 - i] *= i / b
    return y


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


def reverb(x, wet=0.25, room=0.8, loop=False):
    """Schroeder reverb: four combs and two all-passes. With loop the signal is run through twice
    and the second pass kept, so the tail of the loop's end is heard over its start."""
    src = x + x if loop else x + [0.0] * int(SR * 1.5)
    combs = [1116, 1188, 1277, 1356]
    combs = [int(d * SR / 44100) for d in combs]
    out = [0.0] * len(src)
    for d in combs:
        buf = [0.0] * d
        idx = 0
        fb = room * 0.84
        damp = 0.3
        store = 0.0
        for i, v in enumerate(src):
            y = buf[idx]
            store = y * (1 - damp) + store * damp
            buf[idx] = v + store * fb
            idx += 1
            if idx == d:
                idx = 0
            out[i] += y * 0.25
    for d in (int(556 * SR / 44100), int(225 * SR / 44100)):
        buf = [0.0] * d
        idx = 0
        for i, v in enumerate(out):
            b = buf[idx]
            y = -v + b
            buf[idx] = v + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
            out[i] = y
    if loop:
        n = len(x)
        return [x[i] * (1 - wet) + out[n + i] * wet for i in range(n)]
    n = len(x)
    tail = out[:len(src)]
    res = [(x[i] if i < n else 0.0) * (1 - wet) + tail[i] * wet for i in range(len(src))]
    # Trim the silent end of the tail.
    end = len(res)
    while end > n and abs(res[end - 1]) < 1e-4:
        end -= 1
    return res[:end]


def echo(x, delay, feedback=0.35, wet=0.3, loop=False):
    d = int(delay * SR)
    src = x + x if loop else x + [0.0] * (d * 4)
    y = list(src)
    for i in range(d, len(y)):
        y[i] += y[i - d] * feedback
    if loop:
        n = len(x)
        return [x[i] * (1 - wet) + y[n + i] * wet for i in range(n)]
    return [(src[i]) * (1 - wet) + y[i] * wet for i in range(len(src))]


# ---------------------------------------------------------------- files

def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def rng(seed):
    return random.Random(seed)
