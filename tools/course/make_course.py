#!/usr/bin/env python3
"""Writes content/scenes/course.json from the stage layouts below.

The course is data; this script only saves us from typing the same terrain block fifty times.
Run it after changing a layout: python3 tools/course/make_course.py
World units: 1 unit = 64 pixels of art; y is up; the ground of the start is at y = 0.
"""
import json
import os

STAGE_SPACING = 30

def sprite(path, pivot=(0.5, 0.5)):
    return {"image": path, "pivot": list(pivot)}

def block(name, x0, x1, top, bottom=-6.0):
    """Solid stone from x0 to x1, from bottom up to top, with a mossy walkable edge."""
    w, h = x1 - x0, top - bottom
    cx, cy = (x0 + x1) / 2, (top + bottom) / 2
    return {
        "name": name, "layer": "Default", "position": [cx, cy],
        "components": [
            {"type": "BoxCollider", "size": [w, h], "friction": 0.2},
            {"type": "SpriteRenderer", "sprite": sprite("sprites/terrain/stone_fill.png"),
             "drawMode": "Tiled", "size": [w, h], "sortingOrder": 0},
        ],
        "children": [
            {"name": "Top", "position": [0, h / 2 - 0.5],
             "components": [{"type": "SpriteRenderer", "sprite": sprite("sprites/terrain/stone_top.png"),
                             "drawMode": "Tiled", "size": [w, 1], "sortingOrder": 1}]},
        ],
    }

def plank(name, x0, x1, y):
    """A one-way wooden platform: pass up through it from below, stand on it from above."""
    w = x1 - x0
    return {
        "name": name, "layer": "Default", "position": [(x0 + x1) / 2, y - 0.125],
        "components": [
            {"type": "BoxCollider", "size": [w, 0.25], "friction": 0.3},
            {"type": "OneWayPlatform"},
            {"type": "SpriteRenderer", "sprite": sprite("sprites/terrain/plank.png"),
             "drawMode": "Tiled", "size": [w, 0.25], "sortingOrder": 2},
        ],
    }

def deco(name, path, x, y, order=-5, scale=1.0):
    return {"name": name, "position": [x, y], "scale": [scale, scale],
            "components": [{"type": "SpriteRenderer", "sprite": sprite(path, (0.5, 0.0)), "sortingOrder": order}]}

def checkpoint(name, x, y, start=False):
    return {
        "name": name, "layer": "Trigger", "position": [x, y],
        "components": [
            {"type": "BoxCollider", "size": [1.0, 2.0], "offset": [0, 1.0], "isTrigger": True},
            {"type": "CheckPointTrigger", "_isStart": start, "_particleSystem": "@" + name + "/Burst",
             "_sfx": ["sounds/sfx/checkpoint.wav"], "_sfxVolume": 0.6},
            {"type": "SpriteRenderer", "sprite": sprite("sprites/world/checkpoint_on.png", (0.5, 0.0)),
             "sortingOrder": 3},
        ],
        "children": [
            {"name": "Burst", "position": [0, 1.2],
             "components": [{"type": "ParticleEmitter", "sprite": "sprites/fx/star.png",
                             "startColor": "#FFD27A", "endColor": "#FF8A3D00", "speed": [1.5, 3.5],
                             "lifetime": [0.4, 0.8], "size": [0.1, 0.2], "spreadAngle": 360,
                             "gravity": -2, "emitting": False, "sortingOrder": 20}]},
        ],
    }

# ---- the stages. Each is laid out in its own coordinates: x from 0 to 30, ground at 0.

def stage0():
    """The first lesson: walk, then lever yourself up a ledge that walking cannot climb."""
    return [
        block("StartGround", -6, 8, 0),
        block("Step", 8, 11, 0.15),           # walking climbs this
        block("PitFloor", 11, 13, -1.0),       # a shallow gap: drop in, lever out
        block("MidGround", 13, 20, 0),
        block("Ledge", 20, 26, 1.3),           # too high to walk: the sword must lift you
        block("Landing", 26, 30, 0.4),
        deco("Lantern", "sprites/backdrop/lantern.png", 3, 0, -4),
        deco("Grass1", "sprites/backdrop/grass_tuft.png", 6, 0, -3),
        deco("Rock", "sprites/backdrop/rock.png", 16, 0, -3),
        deco("Grass2", "sprites/backdrop/grass_tuft.png", 23, 1.3, -3),
        checkpoint("Checkpoint0", 15.5, 0),
    ]

def stage1():
    """Ride a one-way plank and vault a wider gap with the longer blade."""
    return [
        block("Ground", 0, 6, 0.4),
        plank("Plank", 6, 10, 1.6),
        block("Pillar", 10, 12, 0.0),
        block("PitFloor", 12, 16, -2.0),
        block("FarGround", 16, 24, 0.8),
        block("HighLedge", 24, 30, 2.6),
        checkpoint("Checkpoint1", 19, 0.8),
        deco("Banner", "sprites/backdrop/banner.png", 27, 2.6, -4),
    ]

STAGES = [stage0, stage1]

def stage_object(index, parts):
    return {"name": "Stage%d" % index, "position": [STAGE_SPACING * index, 0], "children": parts}

def dragon_room():
    """Where every stage ends; it stands in the place of the next, still closed stage."""
    return {
        "name": "DragonRoom", "position": [STAGE_SPACING, 0],
        "children": [
            block("Floor", 0, 30, 0.4),
            block("BackWall", 28, 32, 12),
            deco("Dragon", "sprites/world/dragon_idle_0.png", 20, 0.4, -2),
            deco("Gate", "sprites/world/end_gate.png", 4, 0.4, -3),
        ],
    }

def scene():
    stages = [stage_object(i, make()) for i, make in enumerate(STAGES)]
    return {
        "comment": "Generated by tools/course/make_course.py; edit the layouts there.",
        "objects": [
            {
                "name": "Course",
                "components": [
                    {"type": "SceneHelper", "_minBounds": "@Course/CameraMin", "_maxBounds": "@Course/CameraMax"},
                    {"type": "StageManager", "_dragonRoom": "@DragonRoom",
                     "_stages": ["@Stage%d" % i for i in range(len(stages))], "_stageSpacing": STAGE_SPACING},
                ],
                "children": [
                    {"name": "CameraMin", "position": [4, 2]},
                    {"name": "CameraMax", "position": [STAGE_SPACING * (len(stages) + 1) - 6, 12]},
                    {"name": "Start", "position": [2, 0], "components": [{"type": "AreaEntryPoint", "_id": 0}]},
                    checkpoint("StartCheckpoint", 0.5, 0, start=True),
                ],
            },
        ] + stages + [dragon_room()],
    }

def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "course.json")
    with open(root, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    main()
