#!/usr/bin/env bash
# The whole game with a gamepad alone: A starts the run, Start pauses, the d-pad and the stick
# move the focus, A changes and confirms, B steps back; a pad button can be bound; stage select
# restarts in practice; A leaves the win screen.
source "$(dirname "$0")/lib.bash"
settings="$XDG_DATA_HOME/Leverblade/Leverblade/settings.json"
# Every run starts from a fresh settings file.
state() { rm -f "$settings"; "$GAME" --headless "${@:3}" --frames "$1" --input "$2" --state; }
py() { python3 -c "import json,sys; d=json.loads(sys.argv[1]); $2" "$1"; }
# press FRAME BUTTON...: each button down at FRAME and up at the next frame, FRAME+10 apart
press() { local f=$1; shift; for b in "$@"; do echo "$f pad-down $b"; echo "$((f + 1)) pad-up $b"; f=$((f + 10)); done; }

{
    press 70 a                      # the title: A starts the run
    press 130 start                 # pause
    press 150 dpdown a              # Settings
    echo "180 pad-axis lefty 1"     # the stick moves the focus down once, however long it is held
    echo "200 pad-axis lefty 0"
    press 210 dpleft dpleft         # music 0.8
    press 240 dpdown dpdown dpdown a  # Show milliseconds: on
    press 290 b                     # back to the main menu, on Settings
    press 310 dpdown a              # Controls
    press 340 dpdown dpdown dpdown a  # Turn sword right: waiting
    press 390 x                     # bound to the pad's X
    press 410 b                     # back
    press 430 start                 # resume
    echo "460 pad-down x"
    echo "520 pad-up x"
} > "$WORK/pad.txt"
out=$(state 200 "$WORK/pad.txt")
py "$out" 'assert d["focus"]["page"] == "Settings" and d["focus"]["item"] == "MusicVolume", d["focus"]' || fail "the stick should move the focus: $out"
out=$(state 395 "$WORK/pad.txt")
py "$out" 'assert d["focus"]["item"] == "SwordRight" and d["settings"]["SwordRight"] == 332, d' || fail "a pad button should bind: $out"
out=$(state 560 "$WORK/pad.txt")
py "$out" '
s = d["settings"]
assert d["state"] == "Game" and d["paused"] is False, d["state"]
assert abs(s["MusicVol"] - 0.8) < 1e-6 and s["Milliseconds"] is True and s["SwordRight"] == 332, s
assert "." in d["hudTime"] and abs(d["sword"]["angle"]) > 90, d
' || fail "after the pad's menu: $out"
python3 - "$settings" <<'PY' || fail "the settings file should hold every change: $(cat "$settings")"
import json, sys
s = json.load(open(sys.argv[1]))
assert abs(s["MusicVol"] - 0.8) < 1e-6 and s["Milliseconds"] == 1 and s["SwordRight"] == 332, s
PY

# B cancels a waiting assignment and leaves the binding as it was.
{ press 70 a; press 130 start; press 150 dpdown dpdown a; press 200 a; press 230 b; } > "$WORK/cancel.txt"
out=$(state 260 "$WORK/cancel.txt")
py "$out" 'assert d["focus"]["item"] == "MoveLeft" and not d["focus"]["assigning"] and d["settings"]["MoveLeft"] == 97, d' \
    || fail "B should cancel: $out"

# Stage select with the pad, then A on the title starts the practice run.
{ press 70 a; press 130 start; press 150 dpdown dpdown dpdown a; press 200 dpdown a; press 350 a; } > "$WORK/stage.txt"
out=$(state 420 "$WORK/stage.txt")
py "$out" 'assert d["state"] == "Game" and d["stage"]["active"] == 1 and d["stage"]["practice"], d["stage"]' \
    || fail "stage select with the pad: $out"

# A leaves the completed win screen.
{ press 90 a; echo "150 tap Alpha9"; press 960 a; } > "$WORK/win.txt"
out=$(state 980 "$WORK/win.txt" --dev)
[ "$(json_field "$out" state)" = "Restarting" ] || fail "A should leave the win screen: $out"
echo ok
