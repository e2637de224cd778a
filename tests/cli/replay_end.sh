#!/usr/bin/env bash
# A headless replay without --frames ends once its recording is played out, with the last frame
# the recording names (an input event's or a frame time's), as a run to that frame would;
# --frames still wins when given. A plain headless run keeps going until it is stopped.
source "$(dirname "$0")/lib.bash"
# frame_of JSON -> the frame the state report was written after
frame_of() { json_field "$1" frame; }

printf '70 tap Space\n120 down D\n200 up D\n240 tap RightArrow\n' > "$WORK/play.txt"
"$GAME" --headless --frames 400 --input "$WORK/play.txt" --record "$WORK/rec.txt" > /dev/null
last=$(grep -v '^#' "$WORK/rec.txt" | tail -1 | cut -d' ' -f1)
[ "$last" = 241 ] || fail "the recording should end with the tap's release at 241: $(tail -3 "$WORK/rec.txt")"

out=$(timeout 60 "$GAME" --headless --replay "$WORK/rec.txt" --state) || fail "the replay did not end by itself"
[ "$(frame_of "$out")" = 241 ] || fail "the replay should stop after its last frame, 241: $(frame_of "$out")"
same_state "$out" "$("$GAME" --headless --replay "$WORK/rec.txt" --frames 242 --state)" \
    "a replay played out should end as one run to its last frame with --frames"
out=$("$GAME" --headless --replay "$WORK/rec.txt" --frames 500 --state)
[ "$(frame_of "$out")" = 499 ] || fail "--frames should outlast the recording: $(frame_of "$out")"
out=$("$GAME" --headless --replay "$WORK/rec.txt" --frames 100 --state)
[ "$(frame_of "$out")" = 99 ] || fail "--frames should cut the recording short: $(frame_of "$out")"

# A window's recording names the time of each frame to its end: the frame times count too.
{ cat "$WORK/rec.txt"; echo "300 frame-time 0.016667"; echo "333 frame-time 0.020000"; } > "$WORK/window.txt"
out=$(timeout 60 "$GAME" --headless --replay "$WORK/window.txt" --state) || fail "the window's replay did not end by itself"
[ "$(frame_of "$out")" = 333 ] || fail "the replay should stop after its last frame time, 333: $(frame_of "$out")"

# A recording with nothing in it is played out at once.
grep '^#' "$WORK/rec.txt" > "$WORK/empty.txt"
timeout 60 "$GAME" --headless --replay "$WORK/empty.txt" --state > /dev/null || fail "an empty recording should end at once"

# --input is no replay: a headless run with it still goes on until it is stopped.
"$GAME" --headless --input "$WORK/play.txt" --state > "$WORK/out" &
game=$!
sleep 3
kill -0 "$game" 2>/dev/null || fail "a headless run with --input should go on past its input"
kill -TERM "$game"
wait "$game" || true
[ "$(frame_of "$(cat "$WORK/out")")" -gt 241 ] || fail "it should have run past its input: $(cat "$WORK/out")"
echo ok
