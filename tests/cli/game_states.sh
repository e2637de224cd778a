#!/usr/bin/env bash
# The run starts on a key press after the title appears; keys during loading do nothing.
source "$(dirname "$0")/lib.bash"

out=$("$GAME" --headless --frames 200 --state)
[ "$(json_field "$out" state)" = "Title" ] || fail "no input should end in Title: $out"

echo "90 tap Space" > "$WORK/start.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/start.txt" --state)
[ "$(json_field "$out" state)" = "Game" ] || fail "a tap at frame 90 should start the run: $out"
python3 -c "import sys; t=float(sys.argv[1]); exp=(200-91)/60; sys.exit(0 if abs(t-exp) < 1/60 else 1)" \
  "$(json_field "$out" playtime)" || fail "playtime should be about (200 - 91) / 60: $out"
[ "$(json_field "$out" frame)" = "199" ] || fail "frame should be the last frame's number: $out"

echo "20 tap Space" > "$WORK/early.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/early.txt" --state)
[ "$(json_field "$out" state)" = "Title" ] || fail "a key during Loading must change nothing: $out"

echo "95 tap Mouse0" > "$WORK/click.txt"
out=$("$GAME" --headless --frames 120 --input "$WORK/click.txt" --state)
[ "$(json_field "$out" state)" = "Game" ] || fail "a click should start the run: $out"
echo ok
