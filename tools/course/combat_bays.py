"""The proving ground's bays of things that fight or hurt: a walker, a shooter, spikes, cuttable
curtains and a breakable crate. Each function returns (objects, entry_x) in the bay's own
coordinates (x from 0 to the bay's width, ground at y = 0), as make_proving_ground.py expects."""
from make_course import block, deco, sprite


def enemy(name, kind, x, y=0.0):
    """An enemy or prop from its template in content/templates/enemies/."""
    return {"name": name, "template": "templates/enemies/%s.json" % kind, "position": [x, y]}


def spikes(name, x0, x1, y):
    """A row of spikes standing on y: a hazard that hurts and sends the hero back to the entry."""
    w = x1 - x0
    return {
        "name": name, "layer": "Trigger", "position": [(x0 + x1) / 2, y],
        "components": [
            {"type": "BoxCollider", "size": [w - 0.1, 0.4], "offset": [0, 0.2], "isTrigger": True},
            {"type": "HazardArea", "_damage": 1},
            {"type": "SpriteRenderer", "sprite": sprite("sprites/terrain/spikes.png", (0.5, 0.0)),
             "drawMode": "Tiled", "size": [w, 0.5], "sortingOrder": 3},
        ],
        "children": [
            {"name": "Embers", "position": [0, 0.3],
             "components": [{"type": "ParticleEmitter", "sprite": "sprites/fx/ember.png", "startColor": "#FFB347",
                             "endColor": "#FF3D1400", "speed": [0.3, 0.9], "lifetime": [0.6, 1.2],
                             "size": [0.05, 0.1], "rate": 6, "radius": w / 2, "direction": 90,
                             "spreadAngle": 40, "emitting": True, "sortingOrder": 4, "additive": True}]},
        ],
    }


def curtain(name, kind, x, level, top=2.2):
    """Strands hanging from a stone lintel down to the ground: solid until a cut of `level`
    removes them."""
    anim = "data/anims/%s_curtain.json" % kind
    return {
        "name": name, "layer": "Default", "position": [x, top],
        "components": [
            {"type": "BoxCollider", "size": [0.5, top], "offset": [0, -top / 2], "friction": 0.3},
            {"type": "DestroyOnCut", "_requiredCutLevel": level, "_cutSfx": ["sounds/sfx/cut.wav"],
             "_cutVolume": 0.7},
            {"type": "SpriteRenderer", "sprite": sprite("sprites/enemies/%s_curtain_0.png" % kind, (0.5, 1.0)),
             "sortingOrder": 3},
            {"type": "SpriteAnimator", "_animations": [anim], "_idleAnim": anim, "_defaultAnim": "Idle"},
        ],
    }


def bay_walker():
    """A ledge over a pit: the walker wanders on the ground, turns at the edge, and chases the
    hero who comes near."""
    return [
        block("Ground", 0, 18, 0),
        block("Pit", 18, 24, -2.5),
        enemy("Walker", "walker", 16),
        deco("Rock", "sprites/backdrop/rock.png", 4, 0, -4),
    ], 2.0


def bay_shooter():
    """Flat ground with a shooter at the far end, facing the entry."""
    return [
        block("Ground", 0, 24, 0),
        enemy("Shooter", "shooter", 13),
        deco("Lantern", "sprites/backdrop/lantern.png", 8, 0, -4),
    ], 2.0


def bay_hazard():
    """A shallow pit of spikes across the way."""
    return [
        block("GroundLeft", 0, 7, 0),
        block("PitFloor", 7, 10, -1),
        block("GroundRight", 10, 24, 0),
        spikes("Spikes", 7, 10, -1),
    ], 2.0


def bay_cut():
    """The cut's unlock, then a vine curtain a level-1 cut removes, then chains it cannot."""
    return [
        block("Ground", 0, 24, 0),
        {"name": "Ability", "template": "templates/pickups/ability.json", "position": [4.5, 0]},
        curtain("Vines", "vine", 8, 1),
        curtain("Chains", "chain", 14, 2),
    ], 2.0


def bay_crate():
    """A crate of planks that the blade breaks open."""
    return [
        block("Ground", 0, 24, 0),
        enemy("Crate", "crate", 6, 0.45),
    ], 2.0


BAYS = [
    ("walker", bay_walker),
    ("shooter", bay_shooter),
    ("hazard", bay_hazard),
    ("cut", bay_cut),
    ("crate", bay_crate),
]
