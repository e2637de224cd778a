#!/usr/bin/env bash
# The world's characters in play, through --state: the storyteller's line comes and goes with the
# hero, the stall sells its last tonic and then only shows its sign, a hint fades in and is gone
# for good once completed, and on the course the dragon greets the hero and the first stage's end
# earns its achievement, which the settings file keeps.
source "$(dirname "$0")/lib.bash"
run() { "$GAME" --headless --state "$@" 2>/dev/null; }

# Talker: walk up to the storyteller and stop (his line shows), then walk on past him (it goes).
printf '70 tap Space\n80 down D\n215 up D\n' > "$WORK/talk.txt"
near=$(run --frames 300 --scene proving-ground --entry talker --input "$WORK/talk.txt")
printf '70 tap Space\n80 down D\n240 up D\n' > "$WORK/past.txt"
past=$(run --frames 300 --scene proving-ground --entry talker --input "$WORK/past.txt")
python3 - "$near" "$past" <<'PY' || fail "the storyteller should speak in range and fall silent out of it: $near / $past"
import json, sys
near, past = (json.loads(a) for a in sys.argv[1:3])
assert [s["speaker"] for s in near["speech"]] == ["Storyteller"], near["speech"]
assert near["speech"][0]["text"].startswith("Ah, a traveller"), near["speech"]
assert past["speech"] == [], past["speech"]
PY

# Shop: stand before the tonic (stock 1, $40) and press E twice.
printf '70 tap Space\n80 down D\n215 up D\n300 tap E\n420 tap E\n' > "$WORK/buy.txt"
before=$(run --frames 299 --scene proving-ground --entry shop --input "$WORK/buy.txt")
after=$(run --frames 460 --scene proving-ground --entry shop --input "$WORK/buy.txt")
python3 - "$before" "$after" <<'PY' || fail "buying the last tonic went wrong: $before / $after"
import json, sys
b, a = (json.loads(x) for x in sys.argv[1:3])
assert b["speech"] == [{"speaker": "TonicWare", "text": "Vigour Tonic\n$40"}], b["speech"]
assert len(b["hints"]) == 0 or "E to buy" in b["hints"][0], b["hints"]
tonic = lambda j: next(s for s in j["shops"] if s["name"] == "TonicWare")
assert tonic(b)["stock"] == 1 and not tonic(b)["soldOut"], tonic(b)
assert a["inventory"]["money"] == b["inventory"]["money"] - 40, (b["inventory"], a["inventory"])  # one sale only
assert a["player"]["maxHp"] == b["player"]["maxHp"] + 1, (b["player"], a["player"])  # picked up and applied
assert a["inventory"]["maxPotions"] == b["inventory"]["maxPotions"] + 1, a["inventory"]
assert tonic(a)["stock"] == 0 and tonic(a)["soldOut"], tonic(a)
PY

# Hints: the walking hint names the bindings, shows on entry, and once the flag completes it,
# walking back through its area brings nothing back.
printf '70 tap Space\n80 down D\n' > "$WORK/walk.txt"
shown=$(run --frames 200 --scene proving-ground --entry hints --input "$WORK/walk.txt")
printf '70 tap Space\n80 down D\n330 up D\n340 down A\n' > "$WORK/back.txt"
back=$(run --frames 560 --scene proving-ground --entry hints --input "$WORK/back.txt")
python3 - "$shown" "$back" <<'PY' || fail "the hint should show on entry and be gone for good: $shown / $back"
import json, sys
shown, back = (json.loads(x) for x in sys.argv[1:3])
assert shown["hints"] == ["A and D walk, but only on the ground."], shown["hints"]
assert 79 < back["player"]["x"] < 85 and back["hints"] == [], (back["player"], back["hints"])
PY

# Course: a bot-found run carries the hero through stage 0 into the dragon room.
cp "$(dirname "$0")/data/first_stage.txt" "$WORK/course.txt"
greeted=$(run --frames 1100 --input "$WORK/course.txt")
ended=$(run --frames 2200 --input "$WORK/course.txt")
python3 - "$greeted" "$ended" <<'PY' || fail "the dragon's greeting or the stage's achievement is missing: $greeted / $ended"
import json, sys
g, e = (json.loads(x) for x in sys.argv[1:3])
assert g["stage"]["active"] == 0
assert g["speech"] == [{"speaker": "Dragon", "text": "Who scrapes at my door?<br>Come closer, tin-opener."}], g["speech"]
assert g["achievements"] == [], g["achievements"]
assert e["achievements"] == ["COMPLETE_STAGE_1"], e["achievements"]
PY
python3 -c "import json,sys; s=json.load(open(sys.argv[1])); sys.exit(0 if s.get('Achievement.COMPLETE_STAGE_1') == 1 else 1)" \
  "$XDG_DATA_HOME/Leverblade/Leverblade/settings.json" || fail "the earned achievement is not kept: $(cat "$XDG_DATA_HOME"/Leverblade/Leverblade/settings.json)"
echo ok
