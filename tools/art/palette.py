"""The dusk palette. Every sprite takes its colours from here so the game keeps one look; the
content guide lists the same values."""
from canvas import hexc

# Ink: the soft outline around characters and props (a deep indigo, never pure black).
INK = hexc("#15122a")
INK_SOFT = hexc("#15122a", 0.85)

# Sky, far to near.
SKY_TOP = hexc("#120e2e")
SKY_HIGH = hexc("#231d55")
SKY_MID = hexc("#2f3a78")
SKY_LOW = hexc("#2c6f7e")
SKY_HORIZON = hexc("#e0956a")
MOUNTAIN = hexc("#3a3c76")
MOUNTAIN_LIGHT = hexc("#5b5d9e")
MOUNTAIN_SNOW = hexc("#8f8fc4")
HILL = hexc("#1d3b4e")
HILL_LIGHT = hexc("#2b5566")
HILL_DARK = hexc("#142b3b")

# Stone terrain and its moss top (the surface that can be stood on).
STONE = hexc("#5d6675")
STONE_LIGHT = hexc("#7d8798")
STONE_DARK = hexc("#434a59")
STONE_MORTAR = hexc("#2b2f3d")
MOSS = hexc("#5aa548")
MOSS_LIGHT = hexc("#93d862")
MOSS_DARK = hexc("#35743a")

# Wood: one-way planks, crates, poles.
WOOD = hexc("#b5713a")
WOOD_LIGHT = hexc("#e09a52")
WOOD_DARK = hexc("#7a4422")
WOOD_DEEP = hexc("#4e2a17")
IRON = hexc("#3b3644")
IRON_LIGHT = hexc("#6a6478")

# Hazards: hot iron, embers, fire.
HAZARD_IRON = hexc("#3a2630")
HAZARD = hexc("#ff5a1f")
HAZARD_HOT = hexc("#ffb347")
HAZARD_DEEP = hexc("#b8260f")
EMBER = hexc("#ff3d14")

# Pickups and interactive things.
GOLD = hexc("#f2b53a")
GOLD_LIGHT = hexc("#ffe58a")
GOLD_DARK = hexc("#b0701a")
HEART = hexc("#e8404f")
HEART_LIGHT = hexc("#ff8a8a")
HEART_DARK = hexc("#9e1f35")
MANA = hexc("#4fa8ff")
MANA_LIGHT = hexc("#a8dcff")
MANA_DARK = hexc("#2a5fc0")

# The hero.
HERO = hexc("#2b3d8c")
HERO_LIGHT = hexc("#4a6ccc")
HERO_SHINE = hexc("#8fb0ff")
HERO_DARK = hexc("#18214d")
SCARF = hexc("#ff7a1a")
SCARF_LIGHT = hexc("#ffb447")
SCARF_DARK = hexc("#c4460f")
LEATHER = hexc("#5c3a2a")
LEATHER_DARK = hexc("#3a2419")

# Steel of the sword.
STEEL = hexc("#a9b6cc")
STEEL_LIGHT = hexc("#e6eefb")
STEEL_DARK = hexc("#6a7690")
RUNE = hexc("#5ef0e0")
RUNE_GOLD = hexc("#ffd36b")

# Enemies: violet bodies with hazard-coloured eyes.
ENEMY = hexc("#8e3fb0")
ENEMY_LIGHT = hexc("#c57be3")
ENEMY_DARK = hexc("#55206e")

# The dragon: deep teal scales, warm belly.
DRAGON = hexc("#2f6e6a")
DRAGON_LIGHT = hexc("#4c9c8c")
DRAGON_DARK = hexc("#1d4548")
DRAGON_BELLY = hexc("#d8b071")
DRAGON_BELLY_DARK = hexc("#a9824c")
DRAGON_HORN = hexc("#e9dcc0")
DRAGON_WING = hexc("#6b3550")
DRAGON_WING_LIGHT = hexc("#8f4b68")

# People.
SKIN = hexc("#e0a77e")
SKIN_DARK = hexc("#b57a58")
BEARD = hexc("#8a8f9c")
BEARD_DARK = hexc("#5f6470")
APRON = hexc("#6b4630")
SHIRT = hexc("#8a3a2c")

# Interface.
PANEL = hexc("#1b1934", 0.92)
PANEL_EDGE = hexc("#3d3870")
PANEL_RIM = hexc("#7770b5")
UI_TEXT = hexc("#f4ecd8")
TOUCH = hexc("#f4ecd8", 0.22)
TOUCH_EDGE = hexc("#f4ecd8", 0.55)
WHITE = hexc("#ffffff")
