#!/usr/bin/env bash
# The pause screen with the keyboard alone: Escape opens it, arrows and Enter lower the music,
# switch milliseconds on, bind "turn sword right" to K and pick a practice stage; every change is
# in the settings file afterwards.
source "$(dirname "$0")/lib.bash"
settings="$XDG_DATA_HOME/Leverblade/Leverblade/settings.json"
# state FRAMES INPUT -> the state after that many frames
state() { "$GAME" --headless --frames "$1" --input "$2" --state; }
py() { python3 -c "import json,sys; d=json.loads(sys.argv[1]); $2" "$1"; }

cat > "$WORK/menu.txt" <<'IN'
70 tap Space
130 tap Escape       # pause: the main menu, Resume focused
150 tap DownArrow    # Settings
160 tap Return
180 tap DownArrow    # Music volume
190 tap LeftArrow    # 0.9
200 tap LeftArrow    # 0.8
210 tap DownArrow
220 tap DownArrow
230 tap DownArrow    # Show milliseconds
240 tap Return       # on
260 tap Escape       # back to the main menu, on Settings
280 tap DownArrow    # Controls
290 tap Return
310 tap DownArrow
320 tap DownArrow
330 tap DownArrow    # Turn sword right
340 tap Return       # waits for a key
360 tap K
380 tap Escape       # back
400 tap Escape       # resume
420 down K
470 up K
IN
out=$(state 200 "$WORK/menu.txt")
py "$out" 'assert d["paused"] is True and d["focus"] == {"page": "Settings", "item": "MusicVolume", "index": 1, "assigning": False}, d["focus"]' \
    || fail "the music row should have the focus: $out"
out=$(state 352 "$WORK/menu.txt")
py "$out" 'assert d["focus"]["item"] == "SwordRight" and d["focus"]["assigning"] is True, d["focus"]' || fail "an assignment should wait: $out"
rm -f "$settings"
out=$(state 520 "$WORK/menu.txt")
py "$out" '
s = d["settings"]
assert d["paused"] is False and d["focus"] is None, d
assert abs(s["MusicVol"] - 0.8) < 1e-6 and s["Milliseconds"] is True and s["SwordRight"] == 107, s
assert "." in d["hudTime"], d["hudTime"]        # the time shows its milliseconds
assert abs(d["sword"]["angle"]) > 90, d["sword"] # K turns the sword now
' || fail "after the menu: $out"
python3 - "$settings" <<'PY' || fail "the settings file should hold every change: $(cat "$settings")"
import json, sys
s = json.load(open(sys.argv[1]))
assert abs(s["MusicVol"] - 0.8) < 1e-6 and s["Milliseconds"] == 1 and s["SwordRight"] == 107, s
PY

# The old key no longer turns the sword: RightArrow held changes nothing.
printf '70 tap Space\n100 down RightArrow\n160 up RightArrow\n' > "$WORK/old.txt"
printf '70 tap Space\n' > "$WORK/none.txt"
a=$(json_field "$(state 200 "$WORK/old.txt")" sword)
b=$(json_field "$(state 200 "$WORK/none.txt")" sword)
[ "$a" = "$b" ] || fail "RightArrow should do nothing now: $a vs $b"

# Stage select: the second stage restarts the game in practice there.
cat > "$WORK/stage.txt" <<'IN'
70 tap Space
130 tap Escape
150 tap DownArrow
160 tap DownArrow
170 tap DownArrow    # Stage select
180 tap Return
200 tap DownArrow    # Stage 2
210 tap Return       # restart
350 tap Space        # the title again; start
IN
out=$(state 420 "$WORK/stage.txt")
py "$out" '
assert d["state"] == "Game" and d["paused"] is False, d["state"]
assert d["stage"]["active"] == 1 and d["stage"]["practice"] is True, d["stage"]
assert "(2)" in d["hudTime"], d["hudTime"]
' || fail "stage select: $out"

# Escape on the title does nothing, and F11 there does not start the run.
printf '70 tap Escape\n80 tap F11\n90 tap LeftAlt\n' > "$WORK/title.txt"
out=$(state 150 "$WORK/title.txt")
py "$out" 'assert d["state"] == "Title" and d["paused"] is False, d' || fail "the title should stay: $out"
echo ok
