#!/usr/bin/env bash
# The combat bays of the proving ground, each from its own entry: the walker wanders and turns at
# its ledge, chases the hero who comes near, hurts and throws it back by touch and dies to the
# blade, leaving loot; a shooter's bolt met by the blade flies back and hurts the shooter; the
# spikes send the hero back to the entry with less hp; the vines go to a cut of their level once
# it is unlocked, the chains stay; the blade breaks the crate open.
source "$(dirname "$0")/lib.bash"

run() {  # run ENTRY FRAMES INPUT -> the state after the last frame
  "$GAME" --headless --frames "$2" --scene proving-ground --entry "$1" --input "$3" --state
}
keys() {  # keys FILE LINE... -> an input file that starts the run and then plays the lines
  local file="$WORK/$1"; shift
  { echo "70 tap Space"; printf '%s\n' "$@"; } > "$file"
  echo "$file"
}
# check SCRIPT STATE... -> runs the python check with the states as a list `s` and the bay's
# entry x as `x0`; every state must come from the same bay.
check() {
  local name="$1" script="$2"; shift 2
  python3 - "$@" <<PY || fail "$name"
import json, sys
s = [json.loads(a) for a in sys.argv[1:]]
entry = "$ENTRY"
x0 = next(e["x"] for e in s[0]["entries"] if e["name"] == entry)
def near(e): return [x for x in e["enemies"] if abs(x["x"] - x0 - 10) < 12]
$script
PY
}

# ---- walker: left alone it wanders on its ground and turns at the ledge (16 past the entry).
ENTRY=walker
idle=$(keys idle.txt)
states=()
for f in $(seq 850 25 1100); do states+=("$(run walker "$f" "$idle")"); done
check "the walker should wander up to its ledge and turn there without falling" '
w = [near(e)[0] for e in s]
xs = [e["x"] - x0 for e in w]
assert all(e["y"] > -0.05 for e in w), w          # never fell off
assert max(xs) < 16, xs                           # never past the edge
assert max(xs) > 15.4, xs                         # but it came to it
top = xs.index(max(xs))
assert top < len(xs) - 1 and min(xs[top:]) < max(xs) - 0.3, xs   # and walked back from it
assert all(e["state"] in ("Idle", "Wander") for e in w), w' "${states[@]}"

# Holding D walks the hero up to it: it gives chase, bites or touches the hero (hp drops, the
# hero is thrown back), and the blade, knocked about, kills it.
walk=$(keys walk.txt "80 down D")
chase=$(run walker 220 "$walk"); hurt=$(run walker 245 "$walk"); dead=$(run walker 430 "$walk")
check "the walker should chase, hurt and throw back the hero, and die to the blade" '
chase, hurt, dead = s
assert near(chase) and near(chase)[0]["state"] in ("Chase", "Attack"), near(chase)
assert chase["player"]["hp"] == 5 and hurt["player"]["hp"] < 5, (chase["player"], hurt["player"])
assert hurt["player"]["y"] > 0.2, hurt["player"]                    # thrown up and back
assert near(dead) == [], near(dead)               # no longer among the living
' "$chase" "$hurt" "$dead"

# Its loot: lift the blade and walk on over the coins it dropped.
loot=$(keys loot.txt "80 down D" "440 up D" "445 down LeftArrow" "455 up LeftArrow" "460 down D")
after=$(run walker 700 "$loot")
check "the dead walker should leave coins to pick up" '
assert s[0]["inventory"]["money"] > 100, s[0]["inventory"]' "$after"

# ---- shooter: the hero stops 8 from it; its bolt, met by one clockwise swing, flies back.
ENTRY=shooter
stop=$(keys stop.txt "80 down D" "160 up D")
swing=$(keys swing.txt "80 down D" "160 up D" "230 down RightArrow" "242 up RightArrow")
flying=$(run shooter 220 "$stop"); hit=$(run shooter 300 "$stop"); back=$(run shooter 420 "$swing")
check "a bolt met by the blade should fly back and hurt the shooter, not the hero" '
flying, hit, back = s
shooter = lambda e: [x for x in e["enemies"] if abs(x["x"] - x0 - 11) < 1][0]
assert flying["projectiles"] == 1, flying["projectiles"]
assert hit["player"]["hp"] < 5, hit["player"]                      # unmet, it hurts the hero
assert back["player"]["hp"] == 5, back["player"]                   # met, it does not
assert shooter(back)["hp"] < shooter(flying)["hp"], (shooter(flying), shooter(back))
assert back["player"]["x"] - x0 < 6, back["player"]                # the blade never reached it
' "$flying" "$hit" "$back"

# ---- hazard: the hero walks into the spikes and comes back at the entry with one hp less.
ENTRY=hazard
inside=$(run hazard 229 "$walk"); back=$(run hazard 262 "$walk")
check "the spikes should hurt the hero and send it back to the entry" '
inside, back = s
assert inside["player"]["y"] < -0.5 and inside["player"]["hp"] == 4, inside["player"]
assert abs(back["player"]["x"] - x0) < 0.5 and back["player"]["hp"] == 4, (x0, back["player"])' "$inside" "$back"

# ---- cut: the unlock first, then the vines; a swing cuts them, the chains (level 2) stay.
ENTRY=cut
noswing=$(run cut 400 "$walk")
cut=$(keys cut.txt "80 down D" "250 down RightArrow" "270 up RightArrow" "330 down RightArrow" "350 up RightArrow")
cutting=$(run cut 500 "$cut")
check "the vines should go to an unlocked cut of their level and the chains stay" '
noswing, cutting = s
names = lambda e: sorted(c["name"] for c in e["cuttables"] if abs(c["x"] - x0 - 9) < 6)
assert noswing["inventory"]["abilities"] == ["Cut1"], noswing["inventory"]
assert names(noswing) == ["Chains", "Vines"], names(noswing)       # walking into them cuts nothing
assert names(cutting) == ["Chains"], names(cutting)
assert cutting["player"]["x"] - x0 > 10, cutting["player"]          # on through where the vines hung
' "$noswing" "$cutting"

# ---- crate: three clockwise swings break it; walking on collects what it held.
ENTRY=crate
crate=$(keys crate.txt "80 down D" "150 down RightArrow" "160 up RightArrow" "200 down RightArrow" \
  "210 up RightArrow" "250 down RightArrow" "260 up RightArrow" "300 down RightArrow" "310 up RightArrow")
whole=$(run crate 150 "$crate"); broken=$(run crate 600 "$crate")
check "the blade should break the crate open and the hero collect its loot" '
whole, broken = s
crates = lambda e: [c for c in e["crates"] if abs(c["x"] - x0 - 5) < 8]
assert len(crates(whole)) == 1 and crates(whole)[0]["hp"] == 3, crates(whole)
assert crates(broken) == [], crates(broken)
assert broken["inventory"]["money"] > 100, broken["inventory"]' "$whole" "$broken"
echo ok
