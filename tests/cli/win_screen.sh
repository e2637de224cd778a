#!/usr/bin/env bash
# The development win key ends the run: the win screen fades in, and once its restart prompt is
# there the run is complete and counted; the first run becomes the record.
source "$(dirname "$0")/lib.bash"

printf '90 tap Space\n150 tap Alpha9\n' > "$WORK/win.txt"
out=$("$GAME" --headless --dev --frames 300 --input "$WORK/win.txt" --state --screenshot "$WORK/ending.png")
[ "$(json_field "$out" state)" = "Ending" ] || fail "Alpha9 should end the run: $out"
[ -s "$WORK/ending.png" ] || fail "no screenshot of the win screen"

# The prompt is in 11 s after the screen appears, which is 1 s after the win key.
out=$("$GAME" --headless --dev --frames 950 --input "$WORK/win.txt" --state)
[ "$(json_field "$out" state)" = "Complete" ] || fail "the run should be complete 12 s after the win: $out"
[ "$(json_field "$out" lapCount)" = "1" ] || fail "a completed run counts a lap: $out"
python3 -c "import json,sys; j=json.loads(sys.argv[1]); sys.exit(0 if j['bestTime'] > 0 and abs(j['bestTime'] - j['playtime']) < 1e-6 else 1)" \
  "$out" || fail "the first completed run should be stored as the record: $out"

# Without --dev the win key does nothing.
out=$("$GAME" --headless --frames 300 --input "$WORK/win.txt" --state)
[ "$(json_field "$out" state)" = "Game" ] || fail "Alpha9 without --dev must not end the run: $out"
echo ok
