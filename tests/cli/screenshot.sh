#!/usr/bin/env bash
# A headless run writes its last frame as a PNG of the asked size, with the course drawn in it.
source "$(dirname "$0")/lib.bash"
"$GAME" --headless --frames 120 --size 640x360 --screenshot "$WORK/shot.png" || fail "the screenshot run failed"
python3 - "$WORK/shot.png" <<'PY' || fail "the screenshot is not a 640x360 picture of the game"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (640, 360), (width, height)
# Many different colours: sky, terrain, hero and text, not a blank or covered screen.
pos, raw = 8, b""
while pos < len(data):
    length = struct.unpack(">I", data[pos:pos + 4])[0]
    kind = data[pos + 4:pos + 8]
    if kind == b"IDAT":
        raw += data[pos + 8:pos + 8 + length]
    pos += 12 + length
pixels = zlib.decompress(raw)
assert len(set(pixels[i:i + 3] for i in range(0, len(pixels) - 3, 97))) > 200
PY

# A window drawn in software (off screen, so no display is needed) shows the very picture the
# headless run writes; an empty input file steps both with 1/60 s frames.
: > "$WORK/none.txt"
if SDL_VIDEODRIVER=offscreen "$GAME" --frames 2 --renderer software >/dev/null 2>&1; then
  SDL_VIDEODRIVER=offscreen "$GAME" --renderer software --frames 120 --size 640x360 --input "$WORK/none.txt" \
    --screenshot "$WORK/window.png" || fail "the window's screenshot run failed"
  "$GAME" --headless --frames 120 --size 640x360 --input "$WORK/none.txt" --screenshot "$WORK/headless.png"
  python3 - "$WORK/window.png" "$WORK/headless.png" <<'PY' || fail "the software window's picture differs from the headless one"
import struct, sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    pos, raw = 8, b""
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", data[pos + 8:pos + 18])
        if kind == b"IDAT":
            raw += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    step = {2: 3, 6: 4}[colour] * width
    rows, prior, at, body = [], bytearray(step), 0, zlib.decompress(raw)
    bpp = step // width
    for _ in range(height):
        kind, line = body[at], bytearray(body[at + 1:at + 1 + step])
        at += 1 + step
        for i in range(step):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prior[i], (prior[i - bpp] if i >= bpp else 0)
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line[j] for j in range(step) if j % bpp < 3))
        prior = line
    return width, height, rows
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
assert a[:2] == b[:2], (a[:2], b[:2])
assert a[2] == b[2], "pixels differ"
PY
else
  echo "no off-screen window here: the window half is skipped"
fi
echo ok
