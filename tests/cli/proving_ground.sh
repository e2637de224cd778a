#!/usr/bin/env bash
# The proving ground: opened by name, started at a named bay, listed in "entries"; holding D
# from the pickups bay's entry collects every pickup there, and --state shows what each gave.
source "$(dirname "$0")/lib.bash"

printf '70 tap Space\n80 down D\n' > "$WORK/walk.txt"
before=$("$GAME" --headless --frames 75 --scene proving-ground --entry pickups --input "$WORK/walk.txt" --state)
after=$("$GAME" --headless --frames 420 --scene proving-ground --entry pickups --input "$WORK/walk.txt" --state)
python3 - "$before" "$after" <<'PY' || fail "the pickups bay did not give what its pickups say: $before / $after"
import json, sys
b, a = json.loads(sys.argv[1]), json.loads(sys.argv[2])
names = [e["name"] for e in a["entries"]]
assert "pickups" in names, a["entries"]
entry = next(e for e in a["entries"] if e["name"] == "pickups")
assert abs(b["player"]["x"] - entry["x"]) < 0.2, (b["player"], entry)     # started at the bay
pb, pa, ib, ia = b["player"], a["player"], b["inventory"], a["inventory"]
assert ia["money"] == ib["money"] + 5, (ib, ia)                              # money
assert ia["maxPotions"] == ib["maxPotions"] + 1 and ia["potions"] == ia["maxPotions"], (ib, ia)
assert pa["maxHp"] == pb["maxHp"] + 1 and pa["hp"] == pa["maxHp"], (pb, pa)  # stat increase refills
assert pa["maxMp"] == pb["maxMp"] + 10 and pa["mp"] == pa["maxMp"], (pb, pa)
assert ia["abilities"] == ["Cut1"] and ib["abilities"] == [], (ib, ia)       # ability unlock
assert a["scene"] == 2, a["scene"]
PY

# A lethal hit (--dev: H hurts the hero by 1) plays the death, then the hero is back at the last
# checkpoint (here the bay's entry) with full hit points, and the clock runs on.
{ printf '70 tap Space\n80 down D\n140 up D\n'; for f in 150 170 190 210 230; do echo "$f tap H"; done; } > "$WORK/hurt.txt"
dead=$("$GAME" --headless --dev --frames 250 --scene proving-ground --entry pickups --input "$WORK/hurt.txt" --state)
back=$("$GAME" --headless --dev --frames 330 --scene proving-ground --entry pickups --input "$WORK/hurt.txt" --state)
python3 - "$dead" "$back" <<'PY' || fail "a lethal hit should bring the hero back at the checkpoint: $dead / $back"
import json, sys
d, b = json.loads(sys.argv[1]), json.loads(sys.argv[2])
assert not d["player"]["alive"] and d["player"]["hp"] == 0, d["player"]
assert b["player"]["alive"] and b["player"]["hp"] == b["player"]["maxHp"], b["player"]
assert abs(b["player"]["x"] - b["checkpoint"]["x"]) < 0.3 and abs(b["player"]["y"]) < 0.1, (b["player"], b["checkpoint"])
assert b["playtime"] > d["playtime"] and b["state"] == "Game", (d["playtime"], b["playtime"])
PY

# Q drinks a potion when hurt: one potion less, hit points back by the amount set in the scene.
printf '70 tap Space\n80 down D\n400 up D\n410 tap H\n440 tap Q\n470 tap Q\n' > "$WORK/drink.txt"
out=$("$GAME" --headless --dev --frames 480 --scene proving-ground --entry pickups --input "$WORK/drink.txt" --state)
python3 - "$out" <<'PY' || fail "Q should drink one potion when hurt and none at full health: $out"
import json, sys
j = json.loads(sys.argv[1])
assert j["player"]["hp"] == j["player"]["maxHp"], j["player"]
assert j["inventory"]["potions"] == j["inventory"]["maxPotions"] - 1, j["inventory"]
PY

# Scene names and numbers both open an area; an unknown name or entry is refused or ignored.
out=$("$GAME" --headless --frames 80 --scene course --state)
[ "$(json_field "$out" scene)" = 1 ] || fail "--scene course should open build index 1: $out"
if "$GAME" --headless --frames 5 --scene no-such-place 2>"$WORK/err"; then fail "an unknown scene name was accepted"; fi
grep -q "no-such-place" "$WORK/err" || fail "the error does not name the scene: $(cat "$WORK/err")"
"$GAME" --headless --frames 80 --scene proving-ground --entry nowhere 2>"$WORK/err" >/dev/null
grep -q -- "--entry nowhere: .*pickups" "$WORK/err" || fail "an unknown entry should be named with the known ones: $(cat "$WORK/err")"
"$GAME" --help | grep -q -- "--entry NAME" || fail "--help does not describe --entry"
echo ok
