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
echo ok
