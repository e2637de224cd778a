#!/usr/bin/env bash
# The input file: a gamepad plays, odd files are read or refused with a short, clear message.
source "$(dirname "$0")/lib.bash"
player_x() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])["player"]["x"])' "$1"; }

# A pad's a button starts the run and its stick walks the hero.
printf '70 pad-down a\n71 pad-up a\n100 pad-axis leftx 1\n' > "$WORK/pad.txt"
out=$("$GAME" --headless --frames 200 --input "$WORK/pad.txt" --state)
[ "$(json_field "$out" state)" = "Game" ] || fail "pad a should start the run: $out"
python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 4 else 1)' "$(player_x "$out")" \
  || fail "the left stick should walk the hero right: $out"
# The hero is drawn between its last two physics steps: a little behind its body while it walks.
python3 -c 'import json,sys; p=json.loads(sys.argv[1])["player"]; sys.exit(0 if p["x"] - 0.3 < p["drawX"] <= p["x"] and "drawY" in p else 1)' "$out" \
  || fail "player.drawX/drawY should be the drawn pose, just behind x: $out"

# A file saved with a byte order mark is read.
printf '\xef\xbb\xbf70 tap Space\r\n' > "$WORK/bom.txt"
out=$("$GAME" --headless --frames 100 --input "$WORK/bom.txt" --state)
[ "$(json_field "$out" state)" = "Game" ] || fail "a file with a byte order mark should be read: $out"

# A folder is no input file.
if "$GAME" --headless --frames 10 --input "$WORK" 2> "$WORK/err"; then fail "a folder must be refused"; fi
grep -q "is a folder" "$WORK/err" || fail "folder message: $(cat "$WORK/err")"

# A 10 MB line of binary quotes a short, escaped part of it, once.
python3 -c 'import sys; sys.stdout.buffer.write(b"3 tap \x1b[2J" + bytes(range(256)) * 40000 + b"\n")' > "$WORK/binary.txt"
set +e
"$GAME" --headless --frames 10 --input "$WORK/binary.txt" 2> "$WORK/err"
status=$?
set -e
[ "$status" = 2 ] || fail "a bad line should exit 2, got $status"
[ "$(wc -c < "$WORK/err")" -lt 400 ] || fail "the message should be short: $(wc -c < "$WORK/err") bytes"
LC_ALL=C grep -q $'\x1b' "$WORK/err" && fail "raw escape bytes reached the terminal"
grep -q 'binary.txt:1: unknown key name "\\x1b\[2J' "$WORK/err" || fail "binary message: $(cat -v "$WORK/err")"

# Frames near the 64-bit limit are refused, not wrapped.
echo "9223372036854775807 tap A" > "$WORK/big.txt"
set +e
"$GAME" --headless --frames 10 --input "$WORK/big.txt" 2> "$WORK/err"
status=$?
set -e
[ "$status" = 2 ] && grep -q "expected a frame number" "$WORK/err" || fail "huge frame: $status $(cat "$WORK/err")"
echo ok
