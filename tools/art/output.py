"""Where generated files go, and the record of every sprite's pivot and scale that make_all.py
writes next to the sprites."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(REPO, "content")
SPRITES = os.path.join(CONTENT, "sprites")
SOUNDS = os.path.join(CONTENT, "sounds")

# Art scale of every sprite: 64 pixels per world unit.
PPU = 64

# relative path -> {"pivot": [x, y], "ppu": n, "size": [w, h], "note": text}
SPRITE_RECORDS = {}


def sprite(canvas, rel, pivot=(0.5, 0.5), note=""):
    """Saves a sprite under content/sprites/<rel> and records its pivot (0..1 from the bottom
    left, as the engine's sprite objects count it)."""
    path = os.path.join(SPRITES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    canvas.save(path)
    SPRITE_RECORDS["sprites/" + rel] = {
        "pivot": [round(pivot[0], 4), round(pivot[1], 4)],
        "ppu": PPU,
        "size": [canvas.w, canvas.h],
        "note": note,
    }


def sound_path(rel):
    path = os.path.join(SOUNDS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path
