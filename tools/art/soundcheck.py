"""Looks at the generated sounds: length, peak, loudness, DC offset and, for loops, the size of
the jump from the last sample back to the first compared with the file's ordinary steps. With
--image, draws a waveform and a picture of its frequencies over time of one file to look at.

    python3 tools/art/soundcheck.py                 # every file under content/sounds
    python3 tools/art/soundcheck.py --image music/game.wav [-o /tmp/sound.png]

Exits non-zero when a file clips (peak at or above 0.9 of full scale), has the wrong format, or
a loop's seam jumps.
"""
import argparse
import cmath
import glob
import math
import os
import struct
import sys
import wave

# Keep the source tree free of compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Canvas, hexc, mix  # noqa: E402
import output  # noqa: E402

LOOPS = ("music/", "ambient/")
PEAK_LIMIT = 0.9


def read(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = w.readframes(w.getnframes())
    samples = [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]
    return fmt, samples


def stats(rel, fmt, x):
    n = len(x)
    pk = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / n)
    dc = sum(x) / n
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(n - 1))
    typical = steps[int(len(steps) * 0.99)]
    seam = abs(x[0] - x[-1])
    problems = []
    if fmt != (1, 2, 22050):
        problems.append("format %s" % (fmt,))
    if pk >= PEAK_LIMIT:
        problems.append("peak %.3f" % pk)
    if rel.startswith(LOOPS):
        if seam > max(typical * 1.5, 0.01):
            problems.append("seam jump %.4f (99%% step %.4f)" % (seam, typical))
    else:
        if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01:
            problems.append("starts or ends away from zero")
    if abs(dc) > 0.01:
        problems.append("dc %.3f" % dc)
    return n / 22050.0, pk, rms, seam, typical, problems


def fft(a):
    n = len(a)
    if n == 1:
        return a
    even = fft(a[0::2])
    odd = fft(a[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def image(rel, out_path, width=1200):
    _, x = read(os.path.join(output.SOUNDS, rel))
    wave_h, gram_h = 120, 256
    c = Canvas(width, wave_h + gram_h)
    bg = hexc("#120e2e")
    for i in range(0, len(c.px), 4):
        c.px[i:i + 4] = [bg[0], bg[1], bg[2], 1.0]
    per = max(1, len(x) // width)
    for col in range(width):
        seg = x[col * per:(col + 1) * per] or [0.0]
        lo, hi = min(seg), max(seg)
        for y in range(int((1 - hi) * wave_h / 2), int((1 - lo) * wave_h / 2) + 1):
            if 0 <= y < wave_h:
                i = (y * width + col) * 4
                c.px[i:i + 4] = [0.55, 0.8, 1.0, 1.0]
    size = 512
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    for col in range(width):
        start = int(col * (len(x) - size) / max(width - 1, 1))
        frame = [x[start + i] * window[i] if start + i < len(x) else 0.0 for i in range(size)]
        bins = fft([complex(v) for v in frame])
        for row in range(gram_h):
            # Rows are spaced on a log scale from 40 Hz to 11 kHz.
            f = 40 * (11025 / 40) ** (1 - row / gram_h)
            b = min(int(f / 22050 * size), size // 2 - 1)
            mag = abs(bins[b])
            # 0 dB is a full-scale sine; the picture spans 70 dB below that.
            db = 20 * math.log10(mag / (size / 4) + 1e-9)
            t = max(0.0, min(1.0, (db + 70) / 70))
            col_c = mix(mix(hexc("#120e2e"), hexc("#ff5a1f"), min(1, t * 1.6)), hexc("#ffe58a"), max(0, t * 2 - 1))
            i = ((wave_h + row) * width + col) * 4
            c.px[i:i + 4] = [col_c[0], col_c[1], col_c[2], 1.0]
    c.save(out_path)
    print(out_path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--image")
    ap.add_argument("-o", "--out", default="/tmp/sound.png")
    args = ap.parse_args()
    if args.image:
        image(args.image, args.out)
        return
    total = 0
    bad = 0
    for path in sorted(glob.glob(os.path.join(output.SOUNDS, "**", "*.wav"), recursive=True)):
        rel = os.path.relpath(path, output.SOUNDS)
        fmt, x = read(path)
        secs, pk, rms, seam, typical, problems = stats(rel, fmt, x)
        total += os.path.getsize(path)
        bad += bool(problems)
        print("%-28s %6.2f s  peak %.3f  rms %.3f  seam %.4f/%.4f  %s"
              % (rel, secs, pk, rms, seam, typical, "; ".join(problems) or "ok"))
    print("total %.2f MB" % (total / 1e6))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
