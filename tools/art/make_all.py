"""Regenerates every sprite and sound of the game from code:

    python3 tools/art/make_all.py            # everything
    python3 tools/art/make_all.py sprites    # only the sprites (or: sounds)

Outputs go to content/sprites/ and content/sounds/ and are committed, so the build never runs
this. The generators are seeded: a re-run writes the same bytes. Besides the images it writes
content/sprites/sprites.json (every sprite as a ready sprite object with its pivot and scale) and
refreshes the asset tables in docs/content-guide.md.
"""
import glob
import json
import os
import sys
import time
import wave

# Keep the source tree free of compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import output  # noqa: E402
import sprites_backdrop  # noqa: E402
import sprites_dragon  # noqa: E402
import sprites_enemies  # noqa: E402
import sprites_fx  # noqa: E402
import sprites_hero  # noqa: E402
import sprites_people  # noqa: E402
import sprites_sword  # noqa: E402
import sprites_terrain  # noqa: E402
import sprites_ui  # noqa: E402
import sprites_world  # noqa: E402
import sounds_music  # noqa: E402
import sounds_sfx  # noqa: E402

SPRITE_MAKERS = [sprites_hero, sprites_sword, sprites_terrain, sprites_backdrop, sprites_fx, sprites_world,
                 sprites_dragon, sprites_ui, sprites_people, sprites_enemies]
SOUND_MAKERS = [sounds_music, sounds_sfx]
GUIDE = os.path.join(output.REPO, "docs", "content-guide.md")


def write_sprite_index():
    index = {}
    for rel in sorted(output.SPRITE_RECORDS):
        rec = output.SPRITE_RECORDS[rel]
        key = rel[len("sprites/"):-len(".png")]
        index[key] = {"image": rel, "pivot": rec["pivot"], "ppu": rec["ppu"]}
    # One sprite a line, so a change shows as a one-line difference.
    lines = ["  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in index.items()]
    with open(os.path.join(output.SPRITES, "sprites.json"), "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def sprite_table():
    lines = ["| Sprite | Size (px) | Pivot | Notes |", "|---|---|---|---|"]
    for rel in sorted(output.SPRITE_RECORDS):
        rec = output.SPRITE_RECORDS[rel]
        lines.append("| `%s` | %d x %d | (%g, %g) | %s |" % (rel, rec["size"][0], rec["size"][1], rec["pivot"][0],
                                                            rec["pivot"][1], rec["note"]))
    return "\n".join(lines)


def sound_table():
    lines = ["| Sound | Length (s) | Loops |", "|---|---|---|"]
    for path in sorted(glob.glob(os.path.join(output.SOUNDS, "**", "*.wav"), recursive=True)):
        rel = os.path.relpath(path, output.CONTENT)
        with wave.open(path, "rb") as w:
            secs = w.getnframes() / w.getframerate()
        loops = "yes" if rel.startswith(("sounds/music/", "sounds/ambient/")) else ""
        lines.append("| `%s` | %.2f | %s |" % (rel, secs, loops))
    return "\n".join(lines)


def refresh_guide(marker, table):
    """Replaces the text between '<!-- marker -->' and '<!-- /marker -->' in the guide."""
    if not os.path.exists(GUIDE):
        return
    with open(GUIDE) as f:
        text = f.read()
    start, end = "<!-- %s -->" % marker, "<!-- /%s -->" % marker
    a, b = text.find(start), text.find(end)
    if a < 0 or b < a:
        return
    text = text[:a + len(start)] + "\n" + table + "\n" + text[b:]
    with open(GUIDE, "w") as f:
        f.write(text)


def stray_files(root, made):
    """Files under root that no generator wrote this run (renamed or hand-placed); reported only."""
    found = set(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "**", "*.*"), recursive=True))
    return sorted(found - made)


def main():
    which = sys.argv[1:] or ["sprites", "sounds"]
    t0 = time.time()
    if "sprites" in which:
        for m in SPRITE_MAKERS:
            t = time.time()
            m.make()
            print("%-18s %5.1f s" % (m.__name__, time.time() - t))
        write_sprite_index()
        refresh_guide("sprite table", sprite_table())
        made = set(rel[len("sprites/"):] for rel in output.SPRITE_RECORDS) | {"sprites.json"}
        for stray in stray_files(output.SPRITES, made):
            print("not generated: content/sprites/" + stray)
    if "sounds" in which:
        for m in SOUND_MAKERS:
            t = time.time()
            m.make()
            print("%-18s %5.1f s" % (m.__name__, time.time() - t))
        refresh_guide("sound table", sound_table())
    print("done in %.1f s" % (time.time() - t0))


if __name__ == "__main__":
    main()
