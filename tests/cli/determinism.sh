#!/usr/bin/env bash
# A recorded input replays to the same state every time; the sword alone carries the hero along;
# the development keys and the touch buttons reach the sword.
source "$(dirname "$0")/lib.bash"

# state_field JSON a.b -> a nested value of the state report
state_field() { python3 -c 'import json,sys; v=json.loads(sys.argv[1])
for k in sys.argv[2].split("."): v=v[k]
print(v)' "$1" "$2"; }
# check "python expression over a and b" A B MESSAGE
check() { python3 -c "import sys; a=float(sys.argv[1]); b=float(sys.argv[2]); sys.exit(0 if ($1) else 1)" "$2" "$3" || fail "$4"; }

# Start the run, then lever with the sword only: short pulses of the sword-right key (6 frames
# down, 12 up), then wait. The walk keys are never touched; the hero ends up standing on the
# ledge that walking cannot climb.
{
  echo "70 tap Space"
  for ((f = 80; f < 800; f += 18)); do
    echo "$f down RightArrow"
    echo "$((f + 6)) up RightArrow"
  done
} > "$WORK/lever.txt"

first=$("$GAME" --headless --frames 920 --input "$WORK/lever.txt" --state)
second=$("$GAME" --headless --frames 920 --input "$WORK/lever.txt" --state)
[ "$first" = "$second" ] || fail "the same input must give the same state:
$first
$second"
[ "$(json_field "$first" state)" = "Game" ] || fail "the run should be under way: $first"

# The hero starts at (2, 0).
x=$(state_field "$first" player.x)
y=$(state_field "$first" player.y)
check "a - 2 >= 5" "$x" 0 "the sword alone should move the hero at least 5 right of x = 2, got x = $x"
check "a >= 1" "$y" 0 "the sword alone should lift the hero at least 1 up, got y = $y"

# Development builds grow the sword on Equals; a release build ignores the key.
printf '70 tap Space\n72 tap Equals\n' > "$WORK/grow.txt"
out=$("$GAME" --headless --frames 100 --input "$WORK/grow.txt" --state --dev)
[ "$(state_field "$out" sword.length)" = "1" ] || fail "--dev: Equals should grow the sword: $out"
check "abs(a - 1.05) < 1e-4" "$(state_field "$out" sword.mass)" 0 "a grown sword weighs the content's step of 0.05 more: $out"
out=$("$GAME" --headless --frames 100 --input "$WORK/grow.txt" --state)
[ "$(state_field "$out" sword.length)" = "0" ] || fail "without --dev, Equals must do nothing: $out"

# The right-hand sword button of the touch panel: anchored at the lower right corner, its centre
# 130 reference pixels left of it and 150 up, on a 1920x1080 reference screen shown at 1280x720.
cx=$(python3 -c 'print(round((1920 - 130) * 1280 / 1920))')
cy=$(python3 -c 'print(round(720 - 150 * 720 / 1080))')
printf '70 tap Space\n80 touch-down %s %s\n' "$cx" "$cy" > "$WORK/touch.txt"
echo "70 tap Space" > "$WORK/idle.txt"
touched=$("$GAME" --headless --frames 140 --size 1280x720 --touch --input "$WORK/touch.txt" --state)
idle=$("$GAME" --headless --frames 140 --size 1280x720 --touch --input "$WORK/idle.txt" --state)
check "b - a > 180" "$(state_field "$touched" sword.angle)" "$(state_field "$idle" sword.angle)" \
  "a finger on the right-hand sword button should turn the sword clockwise:
touched: $touched
idle: $idle"
echo ok
