#!/usr/bin/env bash
# A settings file full of garbage is reported once, kept aside, and the game runs on defaults.
source "$(dirname "$0")/lib.bash"
dir="$XDG_DATA_HOME/Leverblade/Leverblade"
mkdir -p "$dir"
head -c 4096 /dev/urandom > "$dir/settings.json"
out=$("$GAME" --headless --frames 120 --state 2> "$WORK/err")
[ "$(json_field "$out" state)" = "Title" ] || fail "the game should run on defaults: $out"
[ "$(grep -c "unreadable" "$WORK/err")" = "1" ] || fail "the bad file should be reported once: $(cat "$WORK/err")"
[ -f "$dir/settings.json.corrupt" ] || fail "the unreadable file should be kept aside"

# A fresh folder: nothing stored, and the game's own defaults in force.
rm -rf "$XDG_DATA_HOME"
out=$("$GAME" --headless --frames 120 --state 2> "$WORK/err")
[ "$(json_field "$out" state)" = "Title" ] || fail "fresh start: $out"
[ ! -s "$WORK/err" ] || ! grep -q "settings" "$WORK/err" || fail "a fresh start must not complain: $(cat "$WORK/err")"

# A folder or a pipe where the settings file should be: reported, never blocks, never replaced.
for kind in folder pipe; do
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$dir"
    if [ "$kind" = folder ]; then mkdir "$dir/settings.json"; else mkfifo "$dir/settings.json"; fi
    out=$(timeout 60 "$GAME" --headless --frames 60 --state 2> "$WORK/err") || fail "$kind: the game did not run"
    [ "$(json_field "$out" state)" = "Loading" ] || [ "$(json_field "$out" state)" = "Title" ] || fail "$kind: $out"
    grep -q "not a plain file" "$WORK/err" || fail "$kind: should be reported: $(cat "$WORK/err")"
    if [ "$kind" = folder ]; then [ -d "$dir/settings.json" ] || fail "the folder was replaced"; fi
    if [ "$kind" = pipe ]; then [ -p "$dir/settings.json" ] || fail "the pipe was replaced"; fi
done

# One bad value costs only itself: the record and the bindings stay.
rm -rf "$XDG_DATA_HOME"
mkdir -p "$dir"
echo '{"BestTimeValue": 321.5, "MoveLeft": 106, "SfxVol": "loud", "MusicVol": 7}' > "$dir/settings.json"
out=$("$GAME" --headless --frames 60 --state 2> "$WORK/err")
settings=$(json_field "$out" settings)
python3 - "$settings" <<'PY' || fail "per-key fallback: $settings"
import json, sys
s = json.loads(sys.argv[1])
assert s["BestTimeValue"] == 321.5 and s["MoveLeft"] == 106, s
assert s["SfxVol"] == 1 and s["MusicVol"] == 1, s
PY
[ ! -e "$dir/settings.json.corrupt" ] || fail "a JSON file must not be set aside"
grep -q "SfxVol" "$WORK/err" || fail "the dropped value should be named: $(cat "$WORK/err")"
! grep -q "kept as" "$WORK/err" || fail "nothing was set aside, so nothing may say so"

# A binding to no key at all (out of the key codes' range) is said once, naming the file and the
# key, and the binding is its default; a restart of the run reads it again and says nothing more.
rm -rf "$XDG_DATA_HOME"
mkdir -p "$dir"
echo '{"MoveLeft": 99999, "Drink": 113}' > "$dir/settings.json"
printf '70 tap Space\n100 tap Alpha0\n300 tap Space\n' > "$WORK/restart.txt"
out=$("$GAME" --headless --frames 360 --input "$WORK/restart.txt" --state 2> "$WORK/err")
python3 - "$(json_field "$out" settings)" <<'PY' || fail "the bad binding should fall back to A alone: $out"
import json, sys
s = json.loads(sys.argv[1])
assert s["MoveLeft"] == 97 and s["Drink"] == 113, s
PY
[ "$(grep -c "$dir/settings.json: ignoring MoveLeft (99999" "$WORK/err")" = 1 ] ||
    fail "the bad binding should be said once, with the file and the key: $(cat "$WORK/err")"
[ "$(json_field "$out" state)" = "Game" ] || fail "the restarted run should be on: $(json_field "$out" state)"
echo ok
