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

# Scene names and numbers both open an area; an unknown name or entry is refused or ignored.
out=$("$GAME" --headless --frames 80 --scene course --state)
[ "$(json_field "$out" scene)" = 1 ] || fail "--scene course should open build index 1: $out"
if "$GAME" --headless --frames 5 --scene no-such-place 2>"$WORK/err"; then fail "an unknown scene name was accepted"; fi
grep -q "no-such-place" "$WORK/err" || fail "the error does not name the scene: $(cat "$WORK/err")"
"$GAME" --help | grep -q -- "--entry NAME" || fail "--help does not describe --entry"
echo ok
