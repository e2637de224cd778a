#!/usr/bin/env python3
"""Writes content/scenes/proving-ground.json: a row of bays, one per mechanic, each with an entry
point of its own (leverblade --scene proving-ground --entry NAME).

Every bay is one function below that returns (objects, entry_x) in the bay's own coordinates:
x from 0 to BAY_WIDTH, ground at y = 0. Bays stand left to right in BAYS; walls close both ends
of the row and stand between bays, so nothing wanders or falls out of its bay. To add a bay,
write its function and append it to BAYS; the entry point's id is the bay's place in the list.
Run: python3 tools/course/make_proving_ground.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_course import CONTENT, block, bubble, deco, hint  # noqa: E402
import combat_bays  # noqa: E402

BAY_WIDTH = 24
WALL = 1.0        # thickness of the walls between bays
WALL_TOP = 14.0   # higher than any sword can vault
HALF_VIEW = 10.0  # half the camera's width at 1280 x 720: the camera keeps the walls at the edges

def pickup(name, kind, x, y=0.0):
    """A pickup lying on the ground, from its template in content/templates/pickups/."""
    return {"name": name, "template": "templates/pickups/%s.json" % kind, "position": [x, y]}

# ---- the bays

def bay_pickups():
    """Flat ground: money, recovery, a stat increase and an ability unlock in a row, so holding
    D from the entry walks over all of them."""
    return [
        block("Ground", 0, BAY_WIDTH, 0),
        pickup("Money", "money", 5),
        pickup("Recovery", "recovery", 8),
        pickup("StatUp", "stat_up", 11),
        pickup("Ability", "ability", 14),
        deco("Lantern", "sprites/backdrop/lantern.png", 3, 0, -4),
        deco("Grass", "sprites/backdrop/grass_tuft.png", 17, 0, -3),
    ], 2.0

def sprite(path, pivot=(0.5, 0.5)):
    return {"image": path, "pivot": list(pivot)}

def range_box(width, height=2.5):
    """A character's range: a trigger on its own object, on the layer only the hero meets."""
    return {"type": "BoxCollider", "size": [width, height], "offset": [0, height / 2], "isTrigger": True}

def shop_point(name, x, item, sprite_path, cost, template, stock):
    """One ware of the stall: it hangs over the counter, says its name and price when the hero
    stands before it, and sells through the Interact control."""
    return {
        "name": name, "layer": "HeroTrigger", "position": [x, 0],
        "components": [
            range_box(1.6),
            {"type": "ShopPoint", "_maxHP": 1, "_hp": 1, "_dialogUI": "@" + name + "Bubble",
             "_itemName": item, "_itemSprite": sprite(sprite_path), "_cost": cost,
             "_itemTemplate": template, "_itemSpawnOffset": [0, 0.3, 0], "_itemSpawnForce": [-0.1, 0.8, 0],
             "_itemPreviewGroup": "@" + name + "/Preview", "_itemPreviewRenderer": "@" + name + "/Preview/Item",
             "_soldOutIndicator": "@" + name + "/SoldOut", "_stock": stock},
        ],
        "children": [
            {"name": "Preview", "position": [0, 1.45],
             "components": [{"type": "ScaleInUI", "_transitionInTime": 0.3, "_transitionOutTime": 0.3,
                             "_transitionInEase": "OutBack", "_transitionOutEase": "InBack"}],
             "children": [{"name": "Item", "scale": [2.5, 2.5],
                           "components": [{"type": "SpriteRenderer", "sprite": sprite(sprite_path), "sortingOrder": 4}]}]},
            {"name": "SoldOut", "active": False, "position": [0, 1.4], "scale": [0.0001, 0.0001],
             "components": [{"type": "ScaleInUI", "_transitionInTime": 0.35, "_transitionInEase": "OutBack"}],
             "children": [
                 {"name": "Board", "scale": [0.85, 0.85], "components": [{"type": "SpriteRenderer",
                   "sprite": sprite("sprites/world/sold_out_board.png"), "sortingOrder": 4}]},
                 {"name": "Words", "scale": [0.01, 0.01], "rotation": 4,
                  "components": [{"type": "UICanvas", "worldSpace": True, "referenceResolution": [200, 60],
                                  "sortingOrder": 26}],
                  "children": [{"name": "Text", "components": [
                      {"type": "UIRect", "size": [200, 60]},
                      {"type": "UIText", "text": "SOLD OUT", "fontSize": 32, "color": "#F4ECD8",
                       "alignment": "Center", "verticalAlignment": "Middle", "bold": True}]}]},
             ]},
        ],
    }

def bay_shop():
    """The shopkeeper's stall: a vigour tonic (the last one), potions and hearts, each sold by
    standing before it and pressing Interact. The hero starts with 100."""
    return [
        block("Ground", 0, BAY_WIDTH, 0),
        deco("Stall", "sprites/world/stall.png", 12, 0, -2),
        shop_point("TonicWare", 10, "Vigour Tonic", "sprites/world/stat_up.png", 40, "templates/pickups/stat_up.json", 1),
        shop_point("PotionWare", 12, "Potion", "sprites/world/potion.png", 25, "templates/pickups/potion.json", -1),
        shop_point("HeartWare", 14, "Heart", "sprites/world/heart.png", 10, "templates/pickups/recovery.json", 3),
        bubble("TonicWareBubble", 10, 3.6, width=280),
        bubble("PotionWareBubble", 12, 3.6, width=220),
        bubble("HeartWareBubble", 14, 3.6, width=220),
        {"name": "Shopkeeper", "position": [16.4, 0],
         "components": [
             {"type": "BaseNpcActor", "_maxHP": 1, "_hp": 1, "_minFlavorAnimTime": 3, "_maxFlavorAnimTime": 6,
              "_flavorAnims": ["data/anims/shopkeeper_coin.json"]},
             {"type": "SpriteAnimator", "_renderer": "@Shopkeeper/Model", "_handleMovement": False,
              "_animations": ["data/anims/shopkeeper_idle.json", "data/anims/shopkeeper_coin.json"]}],
         "children": [{"name": "Model", "scale": [1.3, 1.3], "components": [{"type": "SpriteRenderer",
                       "sprite": sprite("sprites/world/shopkeeper_0.png", (0.5, 0.0)), "sortingOrder": -1}]}]},
        hint("BuyHint", 4, 0, "Stand before a ware and press {0} to buy it.", (0, 4, 3), label=(2, 3.0),
             controls=["Interact"]),
    ], 2.0

def bay_talker():
    """A storyteller by the road: walk up and he tells the next of his stories; walk away and he
    stops. His lines run once through and then he repeats the last."""
    return [
        block("Ground", 0, BAY_WIDTH, 0),
        {"name": "Storyteller", "layer": "HeroTrigger", "position": [9, 0],
         "components": [
             range_box(3.0),
             {"type": "BaseNpcActor", "_maxHP": 1, "_hp": 1, "_dialogUI": "@StorytellerBubble",
              "_dialogData": "data/dialog/storyteller.json",
              "_flavorAnims": ["data/anims/storyteller_wave.json"],
              "_interactAnims": ["data/anims/storyteller_wave.json"]},
             {"type": "SpriteAnimator", "_renderer": "@Storyteller/Model", "_handleMovement": False,
              "_animations": ["data/anims/storyteller_idle.json", "data/anims/storyteller_wave.json"]}],
         "children": [{"name": "Model", "scale": [1.3, 1.3], "components": [{"type": "SpriteRenderer",
                       "sprite": sprite("sprites/world/storyteller_0.png", (0.5, 0.0)), "sortingOrder": -1}]}]},
        bubble("StorytellerBubble", 9.6, 3.3),
        deco("Lantern", "sprites/backdrop/lantern.png", 6, 0, -4),
        deco("Rock", "sprites/backdrop/rock.png", 13, 0, -3),
    ], 2.0

def bay_hints():
    """Two hints: one fades in on entry and goes for good when the hero reaches the flag, the
    other comes and goes with its area, once."""
    walk = hint("WalkHint", 4, 0, "{0} and {1} walk, but only on the ground.", (0, 6, 3), label=(3, 2.8),
                controls=["MoveLeft", "MoveRight"], complete_on_exit=False)
    return [
        block("Ground", 0, BAY_WIDTH, 0),
        walk,
        {"name": "WalkDone", "layer": "HeroTrigger", "position": [14, 0],
         "components": [{"type": "BoxCollider", "size": [1, 3], "offset": [0, 1.5], "isTrigger": True},
                        {"type": "TutorialCompleteTrigger", "_target": "@WalkHint"}]},
        deco("Flag", "sprites/backdrop/banner.png", 14, 2.2, -4),
        hint("ReturnHint", 17, 0, "Lost? {0} takes you back to the last checkpoint.", (0, 4, 3), label=(2, 2.8),
             controls=["Checkpoint"]),
    ], 2.0

BAYS = [
    ("pickups", bay_pickups),
    ("shop", bay_shop),
    ("talker", bay_talker),
    ("hints", bay_hints),
]
BAYS += combat_bays.BAYS

# ---- the row

def bay_object(index, name, make):
    parts, entry_x = make()
    x0 = index * (BAY_WIDTH + WALL)
    parts = parts + [{"name": "Entry", "position": [entry_x, 0],
                      "components": [{"type": "AreaEntryPoint", "_id": index, "_name": name}]}]
    return {"name": "Bay_" + name, "position": [x0, 0], "children": parts}

def wall(name, x):
    return block(name, x - WALL, x, WALL_TOP)

def scene():
    bays = [bay_object(i, name, make) for i, (name, make) in enumerate(BAYS)]
    right = len(BAYS) * (BAY_WIDTH + WALL) - WALL
    walls = [wall("WallLeft", 0)] + [wall("Wall%d" % i, (i + 1) * (BAY_WIDTH + WALL))
                                     for i in range(len(BAYS) - 1)]
    walls.append(block("WallRight", right, right + WALL, WALL_TOP))
    return {
        "comment": "Generated by tools/course/make_proving_ground.py; edit the bays there.",
        "objects": [
            {"name": "ProvingGround",
             "components": [{"type": "SceneHelper", "_minBounds": "@ProvingGround/CameraMin",
                             "_maxBounds": "@ProvingGround/CameraMax"}],
             "children": [{"name": "CameraMin", "position": [HALF_VIEW - WALL, 2]},
                          {"name": "CameraMax", "position": [max(HALF_VIEW - WALL, right + WALL - HALF_VIEW), 12]}]},
        ] + walls + bays,
    }

def main():
    path = os.path.join(CONTENT, "scenes", "proving-ground.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    main()
