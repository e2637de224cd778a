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
echo ok
