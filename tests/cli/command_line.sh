#!/usr/bin/env bash
# Help, version, and mistakes on the command line or in an input file are reported clearly.
source "$(dirname "$0")/lib.bash"

"$GAME" --help | grep -q -- "--headless --frames N" || fail "--help should show the usage"
# Every action a key does by default is listed with its key, so a player reading --help finds them all.
help=$("$GAME" --help)
for key_and_words in "A / D|walk" "Left / Right arrow|turn the sword" "R |checkpoint" "0 |restart" \
                     "E |talk" "Q |drink" "Escape|pause"; do
    key=${key_and_words%%|*} words=${key_and_words#*|}
    grep -q "^  $key.*$words" <<< "$help" || fail "--help should list \"$key\" ($words) among the controls"
done
"$GAME" --version | grep -Eq "^leverblade [0-9]+\.[0-9]+\.[0-9]+$" || fail "--version"

if "$GAME" --bogus 2> "$WORK/err"; then fail "an unknown option must fail"; fi
grep -q "unknown option: --bogus" "$WORK/err" || fail "unknown option message: $(cat "$WORK/err")"

printf '10 tap Space\n12 tap Spaec\n' > "$WORK/bad.txt"
if "$GAME" --headless --frames 10 --input "$WORK/bad.txt" 2> "$WORK/err"; then fail "a bad input line must fail"; fi
grep -q "bad.txt:2: unknown key name \"Spaec\"" "$WORK/err" || fail "bad line message: $(cat "$WORK/err")"
echo ok
