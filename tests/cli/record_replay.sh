#!/usr/bin/env bash
# --record writes the run's input in the --input format; replaying the recording reaches the
# same end state, headless and from a window whose frames follow the clock.
source "$(dirname "$0")/lib.bash"


# Headless: a scripted run (walk, sword, a touch that tapped nothing) recorded and replayed.
cp "$(dirname "$0")/data/first_checkpoint.txt" "$WORK/play.txt"
echo "600 tap R" >> "$WORK/play.txt"
played=$("$GAME" --headless --frames 700 --input "$WORK/play.txt" --record "$WORK/rec.txt" --state)
grep -q "down RightArrow" "$WORK/rec.txt" || fail "the recording lacks the sword key: $(head "$WORK/rec.txt")"
! grep -q frame-time "$WORK/rec.txt" || fail "a headless run's frames are all 1/60 s: no frame times to record"
replayed=$("$GAME" --headless --frames 700 --input "$WORK/rec.txt" --state)
same_state "$played" "$replayed" "the headless recording does not replay to the same state"

# A pad-played run: the stick walks, a shoulder and a trigger turn the blade, a button goes down
# and up. Its recording carries the axes, so the replay walks as far.
printf '70 tap Space\n80 pad-axis leftx 0.8\n90 pad-down rightshoulder\n150 pad-up rightshoulder\n150 pad-axis triggerleft 1\n200 pad-axis triggerleft 0\n220 pad-axis leftx 0\n230 pad-down a\n231 pad-up a\n' > "$WORK/pad.txt"
played=$("$GAME" --headless --frames 300 --input "$WORK/pad.txt" --record "$WORK/padrec.txt" --state)
grep -q "^80 pad-axis leftx 0.8" "$WORK/padrec.txt" || fail "the recording lacks the stick: $(grep -v '^#' "$WORK/padrec.txt" | head)"
replayed=$("$GAME" --headless --frames 300 --input "$WORK/padrec.txt" --state)
same_state "$played" "$replayed" "a pad-played recording does not replay to the same state"

# Frame times: a frame-time line changes every frame after it.
printf '70 tap Space\n80 down D\n' > "$WORK/walk.txt"
fixed=$("$GAME" --headless --frames 200 --input "$WORK/walk.txt" --state)
printf '70 tap Space\n80 down D\n100 frame-time 0.03\n' > "$WORK/slow.txt"
slow=$("$GAME" --headless --frames 200 --input "$WORK/slow.txt" --state)
python3 - "$fixed" "$slow" <<'PY' || fail "a frame time of 0.03 s from frame 100 should add 1.33 s to the clock"
import json, sys
a, b = (json.loads(x)["playtime"] for x in sys.argv[1:])
assert abs((b - a) - 100 * (0.03 - 1 / 60)) < 0.01, (a, b)
PY
printf '10 frame-time -1\n' > "$WORK/bad.txt"
err=$("$GAME" --headless --frames 20 --input "$WORK/bad.txt" 2>&1) && fail "a negative frame time should be refused"
grep -q "bad.txt:1" <<< "$err" || fail "the error should name the file and line: $err"

# A window (off-screen, so no display is needed) steps with the clock: its recording carries the
# frame times, and the headless replay lands on the same state.
if SDL_VIDEODRIVER=offscreen "$GAME" --frames 2 >/dev/null 2>&1; then
  window=$(SDL_VIDEODRIVER=offscreen "$GAME" --frames 150 --record "$WORK/window.txt" --state)
  grep -q frame-time "$WORK/window.txt" || fail "a window's recording should hold its frame times"
  replayed=$("$GAME" --headless --frames 150 --input "$WORK/window.txt" --state)
  same_state "$window" "$replayed" "a window's recording does not replay headless to the same state"
else
  echo "no off-screen window here: the window half is skipped"
fi
echo ok
