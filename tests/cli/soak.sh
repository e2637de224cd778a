#!/usr/bin/env bash
# Random play: keys, touches, pad input and the development keys for a few thousand frames, from
# fixed seeds so a failure replays. The run must end cleanly, with no sanitizer report
# (SANITIZE=1 ./test.sh builds the game with them) and no value in --state that is not finite.
source "$(dirname "$0")/lib.bash"

for seed in 1 2 3; do
  python3 - "$seed" > "$WORK/soak$seed.txt" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
keys = ["A", "D", "LeftArrow", "RightArrow", "Space", "R", "Alpha0", "Escape", "Mouse0", "Mouse1",
        "Alpha9", "Minus", "Equals", "LeftBracket", "RightBracket", "H", "E", "W", "S", "Return"]
buttons = ["a", "b", "x", "y", "start", "back", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"]
axes = ["leftx", "lefty", "triggerleft", "triggerright"]
print("70 tap Space")
fingers = []
for frame in range(80, 3000):
    roll = rng.random()
    if roll < 0.10:
        print(f"{frame} {rng.choice(['down', 'up', 'tap'])} {rng.choice(keys)}")
    elif roll < 0.13:
        x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
        if fingers and rng.random() < 0.5:
            fx, fy = fingers.pop(rng.randrange(len(fingers)))
            print(f"{frame} touch-up {fx:.1f} {fy:.1f}")
        else:
            fingers.append((x, y))
            print(f"{frame} touch-down {x:.1f} {y:.1f}")
    elif roll < 0.15:
        print(f"{frame} {rng.choice(['pad-down', 'pad-up'])} {rng.choice(buttons)}")
    elif roll < 0.16:
        print(f"{frame} pad-axis {rng.choice(axes)} {rng.uniform(-1, 1):.3f}")
PY
  set +e
  out=$("$GAME" --headless --dev --touch --seed "$seed" --frames 3000 --input "$WORK/soak$seed.txt" --state 2> "$WORK/err$seed")
  status=$?
  set -e
  [ "$status" = 0 ] || fail "seed $seed: the game exited with $status: $(tail -n 30 "$WORK/err$seed")"
  ! grep -Eq "runtime error:|AddressSanitizer|LeakSanitizer" "$WORK/err$seed" \
    || fail "seed $seed: sanitizer report: $(grep -E -m 5 "runtime error:|Sanitizer" "$WORK/err$seed")"
  python3 -c '
import json, sys
def walk(v, path):
    if v is None: sys.exit("not finite: " + path)
    if isinstance(v, dict):
        for k, x in v.items(): walk(x, path + "." + k)
    elif isinstance(v, list):
        for i, x in enumerate(v): walk(x, path + "[%d]" % i)
state = json.loads(sys.argv[1])
# The numbers of the simulation; other keys may be null by design ("focus" with no menu open).
for key in ["player", "sword", "camera", "checkpoint", "stage", "audio", "playtime", "totalLapTime", "bestTime"]:
    if key in state: walk(state[key], key)' "$out" || fail "seed $seed: $out"
done
echo ok
