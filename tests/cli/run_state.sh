#!/usr/bin/env bash
# A run against the clock: its state fields, the checkpoint return, the full reset, the stage
# steps of the development controls and the dragon room following the active stage.
source "$(dirname "$0")/lib.bash"

# A bot-found start: over the first ledge and past the first stage's middle checkpoint.
cp "$(dirname "$0")/data/first_checkpoint.txt" "$WORK/vault.txt"
out=$("$GAME" --headless --frames 920 --input "$WORK/vault.txt" --state)
for key in stage checkpoint lapCount totalLapTime bestTime hudTime course; do
  python3 -c "import json,sys; sys.exit(0 if sys.argv[2] in json.loads(sys.argv[1]) else 1)" "$out" "$key" || fail "--state lacks $key"
done
python3 - "$out" <<'PY' || fail "the run did not reach the first checkpoint: $out"
import json, sys
j = json.loads(sys.argv[1])
assert abs(j["checkpoint"]["x"] - 17.2) < 1e-4 and abs(j["checkpoint"]["y"] - 1.6) < 1e-4, j["checkpoint"]
assert j["hudTime"].endswith("0:14</size>"), j["hudTime"]
assert j["course"] == {"stages": 5}, j["course"]
PY

# R returns to the last checkpoint behind a short fade.
{ cat "$WORK/vault.txt"; echo "920 tap R"; } > "$WORK/return.txt"
out=$("$GAME" --headless --frames 960 --input "$WORK/return.txt" --state)
python3 -c "import json,sys; p=json.loads(sys.argv[1])['player']; sys.exit(0 if abs(p['x']-17.2)<0.3 else 1)" "$out" \
  || fail "R should return to the checkpoint at x=17.2: $out"

# 0 restarts the whole run from the title.
printf '70 tap Space\n100 tap Alpha0\n' > "$WORK/reset.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/reset.txt" --state)
[ "$(json_field "$out" state)" = "Title" ] || fail "0 should restart to the title: $out"
[ "$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['playtime'])" "$out")" = "0.0" ] || fail "a new run's clock starts at 0"

# Escape pauses: the clock stands still until Escape again.
printf '70 tap Space\n100 tap Escape\n' > "$WORK/pause.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/pause.txt" --state)
python3 -c "import json,sys; t=json.loads(sys.argv[1])['playtime']; sys.exit(0 if abs(t-0.5)<0.02 else 1)" "$out" || fail "paused clock: $out"
printf '70 tap Space\n100 tap Escape\n150 tap Escape\n' > "$WORK/pause.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/pause.txt" --state)
python3 -c "import json,sys; t=json.loads(sys.argv[1])['playtime']; sys.exit(0 if abs(t-1.33)<0.05 else 1)" "$out" || fail "resumed clock: $out"

# Development controls step the stage; the dragon room stands one stage ahead.
printf '70 tap Space\n90 tap RightBracket\n' > "$WORK/stage.txt"
out=$("$GAME" --headless --dev --frames 100 --input "$WORK/stage.txt" --state)
python3 -c "import json,sys; s=json.loads(sys.argv[1])['stage']; sys.exit(0 if s['active']==1 and s['dragonRoomX']==60 else 1)" "$out" \
  || fail "RightBracket should activate stage 1 and move the dragon room to x=60: $out"
printf '70 tap Space\n90 tap RightBracket\n95 tap LeftBracket\n' > "$WORK/stage.txt"
out=$("$GAME" --headless --dev --frames 100 --input "$WORK/stage.txt" --state)
python3 -c "import json,sys; s=json.loads(sys.argv[1])['stage']; sys.exit(0 if s['active']==0 and s['dragonRoomX']==30 else 1)" "$out" \
  || fail "LeftBracket should step back to stage 0: $out"
# Without --dev the brackets do nothing.
out=$("$GAME" --headless --frames 100 --input "$WORK/stage.txt" --state)
python3 -c "import json,sys; sys.exit(0 if json.loads(sys.argv[1])['stage']['active']==0 else 1)" "$out" || fail "brackets without --dev"
echo ok
