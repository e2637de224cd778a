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

CHECKPOINT_OFF = sprite("sprites/world/checkpoint_off.png", (0.2656, 0.0))
CHECKPOINT_ON = sprite("sprites/world/checkpoint_on.png", (0.2656, 0.0))

def checkpoint(name, x, y, start=False):
    return {
        "name": name, "layer": "Trigger", "position": [x, y],
        "components": [
            {"type": "BoxCollider", "size": [1.0, 2.0], "offset": [0, 1.0], "isTrigger": True},
            {"type": "CheckPointTrigger", "_isStart": start, "_particleSystem": "@" + name + "/Burst",
             "_sfx": ["sounds/sfx/checkpoint.wav"], "_sfxVolume": 0.6},
            {"type": "SpriteRenderer", "sprite": CHECKPOINT_OFF, "sortingOrder": 3},
            {"type": "CheckPointLight", "_checkPoint": "@" + name, "_renderer": "@" + name,
             "_unlitSprite": CHECKPOINT_OFF, "_litSprite": CHECKPOINT_ON},
        ],
        "children": [
            {"name": "Burst", "position": [0, 1.2],
             "components": [{"type": "ParticleEmitter", "sprite": "sprites/fx/star.png",
                             "startColor": "#FFD27A", "endColor": "#FF8A3D00", "speed": [1.5, 3.5],
                             "lifetime": [0.4, 0.8], "size": [0.1, 0.2], "spreadAngle": 360,
                             "gravity": -2, "emitting": False, "sortingOrder": 20}]},
        ],
    }

def hint(name, x, y, text, area, label=(0, 2.2), controls=(), width=900, complete_on_exit=True):
    """A hint in the world: its words fade in when the hero walks into `area` (x0, x1, height
    from y) and out for good when the hero leaves it. "{0}", "{1}" in the text name the
    controls listed, as they are bound now. The area sits on the layer only the hero meets."""
    x0, x1, h = area
    return {
        "name": name, "layer": "HeroTrigger", "position": [x, y],
        "components": [
            {"type": "BoxCollider", "size": [x1 - x0, h], "offset": [(x0 + x1) / 2, h / 2], "isTrigger": True},
            {"type": "TutorialTrigger", "_text": "@" + name + "/Words/Text", "_controls": list(controls),
             "_completeOnExit": complete_on_exit},
        ],
        "children": [
            {"name": "Words", "position": list(label), "scale": [0.01, 0.01],
             "components": [{"type": "UICanvas", "worldSpace": True, "referenceResolution": [width, 120],
                             "sortingOrder": 25}],
             "children": [{"name": "Text", "components": [
                 {"type": "UIRect", "size": [width, 120]},
                 {"type": "UIText", "text": text, "fontSize": 34, "color": "#F4ECD8", "alignment": "Center",
                  "verticalAlignment": "Middle", "bold": True},
                 {"type": "TextUI", "_visibleOnAwake": False}]}]},
        ],
    }

def spikes(name, x0, x1, y):
    """A bed of spikes standing on y, with embers rising off it; touching it sends the hero back
    to the last checkpoint touched, so a missed vault costs seconds, not the stage."""
    import combat_bays
    bed = combat_bays.spikes(name, x0, x1, y)
    for c in bed["components"]:
        if c["type"] == "HazardArea":
            c["_damage"] = 0
            c["_returnToCheckpoint"] = True
    return bed

def pit(name, x0, x1, depth):
    """A drop with spikes at the bottom: there is no falling out of the world."""
    return [block(name + "Floor", x0, x1, -depth, -depth - 3), spikes(name + "Spikes", x0, x1, -depth)]

def pickup(name, kind, x, y=0.0):
    """Money, recovery, a stat increase or an ability unlock, from content/templates/pickups/."""
    return {"name": name, "template": "templates/pickups/%s.json" % kind, "position": [x, y]}

def enemy(name, kind, x, y=0.0):
    return {"name": name, "template": "templates/enemies/%s.json" % kind, "position": [x, y]}

def curtain(name, kind, x, level):
    import combat_bays
    return combat_bays.curtain(name, kind, x, level)

def storyteller(x, bubble_ref):
    """The storyteller by the road: walk up and he tells the next of his stories."""
    import make_proving_ground as pg
    talker = json.loads(json.dumps(next(o for o in pg.bay_talker()[0] if o["name"] == "Storyteller")))
    talker["position"] = [x, 0]
    for c in talker["components"]:
        if c["type"] == "BaseNpcActor":
            c["_dialogUI"] = bubble_ref
    return talker

EXTRA_LENGTH_2_TOP_PATH = 2001
EXTRA_SKIP_STAGE_4 = 2002

# ---- the stages. Each is laid out in its own coordinates: x from 0 to 30; every stage begins
# and ends at ground height 0, where the dragon room's floor meets it.
# Stage i is reached with a sword of length i and needs that length: its key obstacle is one the
# shorter sword cannot master (tools/course/search_bot.py shows it).

ROOF_GAP = 1.4
ROOF_X0, ROOF_X1 = 13.5, 17.5
ROOF_TOP = 4.2     # thin: a longer blade vaults onto it and over, the first one walks under
S1_WALL = 3.3      # length 0 levers onto 2.5 at best, length 1 onto about 4
S1_LIP = 1.0       # the wall's top leans out this far over its foot
S1_LIP_DEPTH = 0.8
S2_STEP = 1.5
S2_WALL = 4.6      # over the step: the search bot gets length 1 over 4.3 at most, length 2 well over 4.6
S2_STEP_X0 = 8.0   # the step is the run-up for the wall
CHIMNEY_TOP = 6.0
CHIMNEY_GAP = 1.6  # the hero walks under the hanging wall; the blade trails
S3_WALL = 5.75     # length 2 gets over 5.5 at most; length 3 gets over 5.9
S4_WALL = 6.25     # pillar and last wall: length 3 barely gets onto the pillar and never past the wall
S4_PILLAR_X0 = 4.0 # a run-up before the pillar

def shop(x):
    """The shopkeeper's stall behind the start: a tonic (the only one) and potions. The hero
    starts with some money and finds more along the way."""
    import make_proving_ground as pg
    bay = {o["name"]: o for o in pg.bay_shop()[0]}
    def moved(o, dx):
        o = json.loads(json.dumps(o))
        o["position"] = [o["position"][0] + dx, o["position"][1]]
        return o
    dx = x - 12
    keeper = moved(bay["Shopkeeper"], 0)
    keeper["position"] = [x - 3.2, 0]
    return [moved(bay[n], dx) for n in ("Stall", "TonicWare", "PotionWare", "TonicWareBubble",
                                       "PotionWareBubble")] + [keeper, 
        hint("BuyHint", x - 2.5, 0, "Stand before a ware and press {0} to buy it.", (-0.5, 1.2, 3),
             label=(0, 4.6), controls=["Interact"]),
    ]

def stage0():
    """Lever yourself up a ledge that walking cannot climb."""
    return shop(-2.3) + [
        block("LeftWall", -11, -7, 16),
        block("StartGround", -7, 9, 0),
        block("Step", 9, 11, 0.15),            # walking climbs this, and nothing higher
        block("Ledge", 11, 18, 1.6),           # too high to walk: the sword must lift you
        # A low roof over the ledge: a blade turned round and round jams under it, so the way on is
        # to stop, let the sword trail and walk. It is thin, so a longer blade levers onto it and
        # runs over instead: crossed five times a run, it must not cost the long blades much.
        block("Roof", ROOF_X0, ROOF_X1, ROOF_TOP, 1.6 + ROOF_GAP),
        checkpoint("Checkpoint0", 17.2, 1.6),
        hint("LeverHint", 8, 0, "Too high to walk? Tap the {0} key:<br>the blade swings down and levers you up.",
             (0, 3, 3), label=(1.0, 3.4), controls=["SwordRight"]),
        block("Shelf", 18, 21, 0.8),
        block("DipFloor", 21, 24, -0.8),       # a shallow dip: drop in, lever out
        block("Ground", 24, 30, 0),
        deco("Grass1", "sprites/backdrop/grass_tuft.png", 7, 0, -3),
        deco("Rock", "sprites/backdrop/rock.png", 26, 0, -3),
        deco("Grass2", "sprites/backdrop/grass_tuft.png", 13, 1.6, -3),
    ]

def stage1():
    """Vault a gap with the longer blade, then a wall the short one could not climb."""
    return [
        block("Ground", 0, 5, 0),
        storyteller(2.5, "@StorytellerBubble"),
        bubble("StorytellerBubble", 3.1, 3.3),
        hint("GapHint", 0, 0, "Too wide to walk. Run at it and swing {0}:<br>the long blade vaults you over.",
             (3.5, 5, 3), label=(2.5, 4.6), controls=["SwordRight"]),
    ] + pit("Gap", 5, 11, 2.5) + [
        block("FarGround", 11, 19, 0),
        pickup("Heart", "recovery", 13),
        checkpoint("Checkpoint1", 15, 0),
        hint("ReturnHint", 15, 0, "Fell on the spikes? They send you back<br>to the last lit flag. {0} does too.",
             (0, 1.5, 3), label=(1, 4.6), controls=["Checkpoint"]),
        block("Wall", 19, 25, S1_WALL),
        # The overhang: right under it the blade has no room to come round, so swing from
        # further back and let the blade plant before the lip.
        block("Overhang", 19 - S1_LIP, 19, S1_WALL, S1_WALL - S1_LIP_DEPTH),
        hint("OverhangHint", 16.5, 0, "The wall leans out over you. No room to swing<br>under it: step back, and lever from out here.",
             (0, 2.5 - S1_LIP, 3), label=(1.5, 6.4)),
        pickup("Coin1", "money", 22, S1_WALL),
        plank("Plank", 25, 28, 1.6),
        block("Under", 25, 28, 0),
        block("Ground2", 28, 30, 0),
        # Hung from the overhang's underside, it marks the spot where there is no room to swing.
        deco("Banner", "sprites/backdrop/banner.png", 19 - S1_LIP / 2, S1_WALL - S1_LIP_DEPTH - 1.0, -4),
    ]

def stage2():
    """A wall higher than the length-1 blade can master. Past it a chimney, which only the
    length-2 blade climbs, leads to a shelf with a tonic on it."""
    top = S2_STEP + S2_WALL
    return [
        block("Ground", 0, 8, 0),
        block("Step", S2_STEP_X0, 12, S2_STEP),
        checkpoint("Checkpoint2", 10, S2_STEP),
        hint("WallHint", 5, 0, "Higher than ever. Lever from the step,<br>and let go as your feet clear the top.",
             (0, 7, 3), label=(3, 4.8)),
        block("Wall", 12, 19, top),
        pickup("Coin1", "money", 15, top),
        block("Ground2", 19, 30, 0),
        # The chimney: the wall's far face and a hanging wall, 4.5 apart; the way on runs under it.
        block("Hanging", 23.5, 25, CHIMNEY_TOP, CHIMNEY_GAP),
        pickup("Tonic", "stat_up", 24.25, CHIMNEY_TOP),
        achievement_place("TopPath", 24.25, CHIMNEY_TOP + 0.6, (1.5, 1.2), EXTRA_LENGTH_2_TOP_PATH, 2),
        pickup("Coin2", "money", 27),
    ]

def stage3():
    """A wall for the length-3 blade; on top of it a scroll that teaches the blade to cut, and
    past it vines across the way and a walker."""
    return [
        block("Ground", 0, 12, 0),
        checkpoint("Checkpoint3", 5, 0),
        hint("TallHint", 6, 0, "The tallest wall yet. Lever hard,<br>and let go as your feet clear the top.",
             (0, 4, 3), label=(1, 4.6)),
        block("Wall", 12, 18, S3_WALL),
        pickup("Scroll", "ability", 15, S3_WALL),
        block("Ground2", 18, 30, 0),
        hint("CutHint", 18, 0, "The scroll taught your blade to cut.<br>Swing it through the vines.",
             (0, 5, 3), label=(2.5, 4.0)),
        curtain("Vines", "vine", 24, 1),
        enemy("Walker", "walker", 27),
    ]

def stage4():
    """The longest blade: a shooter and a walker guard the way to the last wall; from the
    stage's first pillar a bridge runs high over most of it."""
    return [
        block("Ground", 0, 30, 0),
        checkpoint("Checkpoint4", 2.5, 0),
        hint("BoltHint", 0, 0, "Bolts! Your blade knocks them back.<br>Or climb the pillar and take the high road.",
             (0, 3.5, 3), label=(2, 6.6)),
        block("Pillar", S4_PILLAR_X0, S4_PILLAR_X0 + 2, S4_WALL),
        plank("Bridge", S4_PILLAR_X0 + 2, 22, S4_WALL),
        achievement_place("Skip", 12, S4_WALL + 0.6, (2.0, 1.2), EXTRA_SKIP_STAGE_4, 4),
        enemy("Shooter", "shooter", 14),
        enemy("Walker", "walker", 18),
        pickup("Coin1", "money", 10),
        block("Wall", 22, 27, S4_WALL),
        pickup("Coin2", "money", 24.5, S4_WALL),
    ]

STAGES = [stage0, stage1, stage2, stage3, stage4]

def stage_object(index, parts):
    return {"name": "Stage%d" % index, "position": [STAGE_SPACING * index, 0],
            "children": parts + [end_trigger(index, STAGE_SPACING)]}

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

def dialog_lines(name):
    """The characters' lines live with their dialog data; the end of each stage quotes them."""
    with open(os.path.join(CONTENT, "data", "dialog", name + ".json")) as f:
        return json.load(f)["_dialog"]

def line_for(lines, index):
    return lines[min(index, len(lines) - 1)]

ROOM_TRIGGER_X = 13   # in the dragon room, a few steps in front of the dragon
DRAGON_X = 20

def end_trigger(index, room_x):
    """The end of stage `index`. It sits where the dragon room stands while this stage is the
    active one; the next stage's trigger stays switched off with its stage until then. It earns
    that stage's achievement (COMPLETE_STAGE_1 is 0, and so on), and the first one completes the
    dragon room's hint."""
    trigger = {"type": "SwordTrigger", "_achievementId": index, "_fadeTime": 0.5, "_eyeScale": 0.25,
               "_headSprite": "sprites/world/dragon_head_talk.png",
               "_sfx": "sounds/sfx/dragon_roar.wav", "_sfxVolume": 0.4,
               "_dialog": line_for(dialog_lines("dragon"), index),
               "_dialogSfx": "sounds/sfx/dialog_dragon.wav", "_dialogVolume": 0.3,
               "_blackSmithDialog": line_for(dialog_lines("blacksmith"), index),
               "_blackSmithDialogSfx": "sounds/sfx/dialog_smith.wav", "_blackSmithDialogVolume": 0.3}
    if index == 0:
        trigger["_tutorial"] = "@DragonRoom/RoomHint"
    return {
        "name": "EndTrigger", "layer": "HeroTrigger", "position": [room_x + ROOM_TRIGGER_X, 0],
        "components": [
            {"type": "BoxCollider", "size": [1.0, 4.0], "offset": [0, 2.0], "isTrigger": True},
            trigger,
        ],
    }

def bubble(name, x, y, width=700, speaker=None):
    """A speech bubble on a small world-space canvas; 100 canvas pixels make one world unit.
    The lines carry their own breaks, so the bubble never has to wrap them. Its tail points at
    `speaker` (an object reference) when given, else where the tail hangs as authored."""
    ui = {"type": "DialogUI", "_text": "@" + name + "/Text"}
    if speaker:
        ui["_speaker"] = speaker
    return {
        "name": name, "position": [x, y], "scale": [0.01, 0.01],
        "components": [{"type": "UICanvas", "worldSpace": True, "referenceResolution": [width + 40, 260],
                        "sortingOrder": 30},
                       ui],
        "children": [
            {"name": "Text", "components": [
                {"type": "UIRect", "size": [width, 200]},
                {"type": "UIImage", "sprite": "sprites/ui/bubble.png", "sliceBorder": 20, "sliceScale": 2},
                {"type": "UIText", "text": "", "fontSize": 32, "color": "#2A2233", "alignment": "Center",
                 "verticalAlignment": "Middle", "bold": True}],
             "children": [
                {"name": "Tail", "position": [-60, -114], "components": [
                    {"type": "UIRect", "size": [48, 32]},
                    {"type": "UIImage", "sprite": "sprites/ui/bubble_tail.png"}]},
             ]},
        ],
    }

def dragon(stage_count):
    """The dragon lies at the back of the room; its head, eyes and breath move on their own."""
    return {
        "name": "Dragon", "position": [DRAGON_X, 0],
        "components": [
            {"type": "Dragon", "_maxHP": 1, "_hp": 1, "_dialogUI": "@DragonBubble",
             "_dialogData": "data/dialog/dragon.json",
             "_headSpriteRenderer": "@Dragon/HeadMount/Head", "_head": "@Dragon/HeadMount/Head",
             "_asleepSprite": "sprites/world/dragon_head_asleep.png",
             "_awakeSprite": "sprites/world/dragon_head_awake.png",
             "_wakeSfx": ["sounds/sfx/dragon_roar.wav"], "_wakeSfxVolume": 0.3,
             "_fireAnimator": "@Dragon/Fire", "_fireSfx": ["sounds/sfx/fire.wav"], "_fireSfxVolume": 0.5,
             "_eyes": "@Dragon/HeadMount/Head/Eyes", "_headTransitionTime": 2.0,
             "_headSleepPosition": -2.0,
             "_swordTriggers": ["@Stage%d/EndTrigger" % i for i in range(stage_count)]},
            {"type": "SpriteAnimator", "_renderer": "@Dragon/Body", "_handleMovement": False,
             "_animations": ["data/anims/dragon_body_idle.json"]},
        ],
        "children": [
            {"name": "Body", "layer": "Default", "components": [
                {"type": "BoxCollider", "size": [5.2, 3.0], "offset": [0.2, 1.5], "friction": 0.2},
                {"type": "SpriteRenderer", "sprite": sprite("sprites/world/dragon_body_0.png", (0.5, 0.0)),
                 "sortingOrder": -2}]},
            {"name": "HeadMount", "position": [-1.9, 3.2], "children": [
                {"name": "Head", "components": [{"type": "SpriteRenderer",
                 "sprite": sprite("sprites/world/dragon_head_asleep.png", (0.7, 0.4531)), "sortingOrder": -1}],
                 "children": [
                    {"name": "Eyes", "position": [-0.55, 0.2], "scale": [1, 0.1], "components": [
                        {"type": "SpriteRenderer", "sprite": sprite("sprites/world/dragon_eyes.png"),
                         "sortingOrder": 0}]},
                 ]},
            ]},
            {"name": "Fire", "components": [
                {"type": "SpriteAnimator", "_renderer": "@Dragon/Fire/Breath", "_handleMovement": False,
                 "_defaultAnim": "Fire",
                 "_animations": ["data/anims/dragon_fire_start.json", "data/anims/dragon_fire.json"]}],
             "children": [
                {"name": "Breath", "position": [-2.5, 1.15], "rotation": 10, "components": [
                    {"type": "SpriteRenderer", "sprite": sprite("sprites/world/dragon_breath_0.png", (1.0, 0.5)),
                     "sortingOrder": 5}]},
                {"name": "Flames", "position": [-4.6, 0], "scale": [1.6, 1.6], "components": [
                    {"type": "SpriteRenderer", "sprite": sprite("sprites/fx/fire_0.png", (0.5, 0.0)),
                     "sortingOrder": 6},
                    {"type": "SpriteAnimator", "_handleMovement": False, "_defaultAnim": "Burn",
                     "_animations": ["data/anims/fire_burn.json"]}]},
             ]},
        ],
    }

def blacksmith():
    """Stands by the start, where the player wakes after each burning. He chats when the hero
    comes by (his range is on the layer only the hero meets), but his word after each growth
    stays up a while, whatever the hero does."""
    return {
        "name": "BlackSmith", "layer": "HeroTrigger", "position": [4.5, 0],
        "components": [
            {"type": "BoxCollider", "size": [3.0, 2.5], "offset": [0, 1.25], "isTrigger": True},
            {"type": "BlackSmith", "_maxHP": 1, "_hp": 1, "_dialogUI": "@SmithBubble",
             "_dialogData": "data/dialog/blacksmith_chat.json", "_growthLineTime": 5.0},
            {"type": "SpriteAnimator", "_renderer": "@BlackSmith/Model", "_handleMovement": False,
             "_animations": ["data/anims/blacksmith_idle.json"]},
        ],
        "children": [
            {"name": "Model", "scale": [1.3, 1.3], "components": [{"type": "SpriteRenderer",
             "sprite": sprite("sprites/world/blacksmith_idle_0.png", (0.5, 0.0)), "sortingOrder": -1}]},
            deco("Anvil", "sprites/world/anvil.png", 1.0, 0, -2),
        ],
    }

# The dragon's welcome as the hero steps through the gate, one line for each stage by its index.
GREETINGS = [
    "Who scrapes at my door?<br>Come closer, tin-opener.",
    "You again, and a longer toothpick.<br>How charming.",
    "Third visit. The blade is almost<br>a sword. Almost.",
    "Your blade sings now, little one.<br>I am listening.",
    "So. The last length is forged.<br>Show me what it can do.",
]

def greeting_trigger(x):
    """At the gate: the dragon wakes and greets the hero once per stage."""
    return {
        "name": "Greeting", "layer": "HeroTrigger", "position": [x, 0],
        "components": [
            {"type": "BoxCollider", "size": [1.0, 6.0], "offset": [0, 3.0], "isTrigger": True},
            {"type": "GreetingTrigger", "_greetingLines": GREETINGS,
             "_greetingSfx": ["sounds/sfx/dialog_dragon.wav"] * len(GREETINGS), "_greetingSfxVolume": 0.3},
        ],
    }

def achievement_place(name, x, y, size, achievement, length=-1):
    """A place that earns an achievement when the hero's body gets there (at a sword length)."""
    return {
        "name": name, "layer": "HeroTrigger", "position": [x, y],
        "components": [
            {"type": "BoxCollider", "size": list(size), "isTrigger": True},
            {"type": "AchievementTrigger", "_id": achievement, "_requiredSwordLength": length},
        ],
    }

EXTRA_DRAGON_HEAD = 2000

def dragon_room(stage_count):
    """Where every stage ends; it stands in the place of the next, still closed stage."""
    return {
        "name": "DragonRoom", "position": [STAGE_SPACING, 0],
        "children": [
            block("Floor", 0, 30, 0),
            block("BackWall", 28, 32, 12),
            dragon(stage_count),
            # Low enough to stay clear of the clock and the split time at the top of the screen.
            # Its tail follows the head, which lies well right of the bubble's middle and rises.
            bubble("DragonBubble", DRAGON_X - 3.4, 5.0, speaker="@Dragon/HeadMount/Head"),
            deco("Gate", "sprites/world/end_gate.png", 4, 0, -3),
            greeting_trigger(5),
            hint("RoomHint", 6, 0, "Walk up to the dragon.<br>It will not bite. Probably.", (0, 7, 3),
                 label=(3.5, 3.3), complete_on_exit=False),
            # On the dragon's back, over its head's resting place: only a vault gets you up there.
            achievement_place("DragonHead", DRAGON_X, 3.6, (4.0, 1.0), EXTRA_DRAGON_HEAD),
        ],
    }

def stage_entries(stage_count):
    """An entry point at the start of every later stage, for `--entry stage3`: with the
    development keys that open the stage and grow the sword, one stage can be tried alone."""
    return [{"name": "Stage%dEntry" % i, "position": [STAGE_SPACING * i + 0.2, 0],
             "components": [{"type": "AreaEntryPoint", "_id": 100 + i, "_name": "stage%d" % i}]}
            for i in range(1, stage_count)]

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
                    {"name": "Start", "position": [2, 0], "components": [{"type": "AreaEntryPoint", "_id": 0, "_name": "start"}]},
                ] + stage_entries(len(stages)) + [
                    checkpoint("StartCheckpoint", 0.5, 0, start=True),
                    blacksmith(),
                    bubble("SmithBubble", 5.3, 3.3),
                ],
            },
        ] + stages + [dragon_room(len(stages))],
    }

def main():
    import argparse
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(CONTENT, "scenes", "course.json"))
    ap.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                    help="try another value of a layout constant (for the search bot's probes)")
    args = ap.parse_args()
    for item in args.set:
        name, value = item.split("=", 1)
        if name not in globals():
            raise SystemExit("make_course.py: no layout constant " + name)
        globals()[name] = type(globals()[name])(value)
    root = args.out
    with open(root, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    main()
