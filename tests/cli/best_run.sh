#!/usr/bin/env bash
# The best run beside the settings and its ghost. A run that sets a record is kept (header,
# input, the hero's pose in every frame) and replays to the same end; a practice run keeps
# nothing. With the ghost on, the best run's hero is reported where it was at the same run
# time: replaying that very run, exactly where the hero is. A broken best-run file is said once,
# set aside, and changes nothing else.
source "$(dirname "$0")/lib.bash"
RUNS="$(cd "$(dirname "$0")/../runs" && pwd)"
PREFS="$XDG_DATA_HOME/Leverblade/Leverblade"
BEST="$PREFS/best_run.txt"
read -r stored frames < "$RUNS/good.time" || fail "tests/runs/good.time is missing"
set_setting() {  # set_setting KEY VALUE: in the settings file as the game keeps it
    python3 - "$PREFS/settings.json" "$1" "$2" <<'PY'
import json, os, sys
path, key, value = sys.argv[1], sys.argv[2], int(sys.argv[3])
d = json.load(open(path)) if os.path.exists(path) else {}
d[key] = value
os.makedirs(os.path.dirname(path), exist_ok=True)
json.dump(d, open(path, "w"))
PY
}

# Practice (stage select, stage 2) won with the development keys keeps nothing; the same run from
# the first stage does.
cat > "$WORK/practice.txt" <<'IN'
90 tap Space
120 tap Escape
140 tap DownArrow
142 tap DownArrow
144 tap DownArrow   # Stage select
160 tap Return
180 tap DownArrow   # Stage 2
200 tap Return
400 tap Space
450 tap RightBracket
500 tap RightBracket
550 tap RightBracket
600 tap Alpha9
IN
grep -v -e '^1[2-9][0-9] ' -e '^200 ' "$WORK/practice.txt" > "$WORK/whole.txt"
out=$("$GAME" --headless --dev --frames 1000 --input "$WORK/practice.txt" --state)
[ "$(json_field "$(json_field "$out" stage)" practice)" = True ] || fail "the run should be practice: $out"
[ ! -e "$BEST" ] || fail "a practice run must keep no best run: $(head -3 "$BEST")"
"$GAME" --headless --dev --frames 1000 --input "$WORK/whole.txt" > /dev/null
[ -s "$BEST" ] || fail "a run that sets a record should keep its best run beside the settings"
rm -rf "$XDG_DATA_HOME"

# The committed good run sets the first record: its best run has the header, the input and a
# pose for every frame of the run, and plays back to where the run itself ended.
played=$("$GAME" --headless --frames "$frames" --replay "$RUNS/good.txt" --state)
[ -s "$BEST" ] || fail "the good run's record kept no best run"
[ ! -e "$BEST.tmp" ] || fail "the best run's temporary file was left behind"
head -4 "$BEST" | grep -q '^#! leverblade-replay 2$' || fail "the best run has no replay header: $(head -5 "$BEST")"
grep -q '^#! content [0-9a-f]\{16\}$' "$BEST" || fail "the best run's header has no content hash"
python3 - "$BEST" "$stored" <<'PY' || exit 1
import sys
path, stored = sys.argv[1], float(sys.argv[2])
lines = open(path).read().splitlines()
head = [l for l in lines if l.startswith("#@ best-run")]
poses = [l.split()[1:] for l in lines if l.startswith("#@ ") and not l.startswith("#@ best-run")]
if len(head) != 1:
    sys.exit("FAIL: the best run should name its time and pose count once: %s" % head)
words = head[0].split()
if abs(float(words[4]) - stored) > 0.01 or int(words[6]) != len(poses):
    sys.exit("FAIL: the best run's line %r does not match its %d poses and the stored time %.3f" % (head[0], len(poses), stored))
# One pose a frame from the run's start to its end, at 60 frames a second.
if abs(len(poses) - stored * 60) > 2 or float(poses[-1][0]) > stored + 1e-3:
    sys.exit("FAIL: expected a pose for each of the run's %.0f frames, got %d ending at %s" % (stored * 60, len(poses), poses[-1][0]))
if not any(l and l[0].isdigit() for l in lines):
    sys.exit("FAIL: the best run holds no input")
PY
mkdir -p "$WORK/elsewhere"
again=$(XDG_DATA_HOME="$WORK/elsewhere" "$GAME" --headless --frames "$frames" --replay "$BEST" --state)
python3 - "$played" "$again" <<'PY' || fail "the best run should replay to where the run ended"
import json, sys
a, b = json.loads(sys.argv[1]), json.loads(sys.argv[2])
diff = {k: (a.get(k), b.get(k)) for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)}
if diff:
    sys.exit(json.dumps(diff))
PY

# The ghost is off by default: nothing in the report.
half=$((frames / 2))
out=$("$GAME" --headless --frames "$half" --replay "$RUNS/good.txt" --state)
! grep -q '"ghost"' <<<"$out" || fail "the ghost is off by default: $out"
# On: the same run replayed has its ghost exactly on the hero, all along the run.
set_setting Ghost 1
# (The run starts some frames after the program: its last frame comes after frame time * 60.)
for at in 200 "$half" "$(python3 -c "print(int($stored * 60))")"; do
    out=$("$GAME" --headless --frames "$at" --replay "$RUNS/good.txt" --state)
    python3 - "$out" "$at" <<'PY' || exit 1
import json, sys
j, at = json.loads(sys.argv[1]), sys.argv[2]
g, p = j.get("ghost"), j["player"]
if j["state"] != "Game" or not g:
    sys.exit("FAIL: at frame %s of a run the ghost should be shown: %s, ghost %s" % (at, j["state"], g))
if abs(g["x"] - p["drawX"]) > 0.01 or abs(g["y"] - p["drawY"]) > 0.01:
    sys.exit("FAIL: at frame %s the best run's ghost is at %s, the same run's hero at (%.3f, %.3f)" % (at, g, p["drawX"], p["drawY"]))
PY
done
# Past the run's end there is no run to race: no ghost on the win screen.
out=$("$GAME" --headless --frames "$frames" --replay "$RUNS/good.txt" --state)
! grep -q '"ghost"' <<<"$out" || fail "the win screen shows no ghost: $out"

# A broken best run: said once, set aside, and the run plays as before without a ghost.
python3 - "$BEST" <<'PY'
import sys
path = sys.argv[1]
lines = open(path).read().splitlines(True)
open(path, "w").writelines(lines[: len(lines) // 2])  # cut short, as by a full disk
PY
out=$("$GAME" --headless --frames "$half" --replay "$RUNS/good.txt" --state 2> "$WORK/err")
[ "$(grep -c 'Best run' "$WORK/err")" = 1 ] || fail "a broken best run should be said once: $(cat "$WORK/err")"
grep -q 'cut short' "$WORK/err" || fail "the message should say what is wrong: $(cat "$WORK/err")"
[ -s "$BEST.corrupt" ] && [ ! -e "$BEST" ] || fail "the broken best run should be kept aside as best_run.txt.corrupt"
! grep -q '"ghost"' <<<"$out" || fail "no ghost from a broken best run: $out"
echo ok
