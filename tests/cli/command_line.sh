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
# The usage block names every option the option list explains, and the man page's synopsis every
# option the usage block names.
usage=$(sed -n '/^usage:/,/^$/p' <<< "$help")
options=$(sed -n '/^options:/,/^$/p' <<< "$help" | grep -oE '^  --[a-z-]+' | tr -d ' ')
[ -n "$options" ] || fail "--help should have an option list"
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$(dirname "$0")/../../data/leverblade.6" | sed 's/\\-/-/g')
for option in $options; do
    [ "$option" = --help ] && continue  # the usage block's last line, with --version
    grep -qE -- "$option( |\]|$|,)" <<< "$usage" || fail "the usage block of --help leaves out $option"
    grep -qF -- "$option" <<< "$synopsis" || fail "the man page's synopsis leaves out $option"
done
grep -qF -- "--help" <<< "$usage" && grep -qF -- "--help" <<< "$synopsis" || fail "--help belongs in both usages"

"$GAME" --version | grep -Eq "^leverblade [0-9]+\.[0-9]+\.[0-9]+$" || fail "--version"

if "$GAME" --bogus 2> "$WORK/err"; then fail "an unknown option must fail"; fi
grep -q "unknown option: --bogus" "$WORK/err" || fail "unknown option message: $(cat "$WORK/err")"

printf '10 tap Space\n12 tap Spaec\n' > "$WORK/bad.txt"
if "$GAME" --headless --frames 10 --input "$WORK/bad.txt" 2> "$WORK/err"; then fail "a bad input line must fail"; fi
grep -q "bad.txt:2: unknown key name \"Spaec\"" "$WORK/err" || fail "bad line message: $(cat "$WORK/err")"
echo ok
