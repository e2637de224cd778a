#!/usr/bin/env bash
# Replay files carry a header (version, a hash of the gameplay content, the seed): --replay plays
# them back to the same end, refuses one made with other gameplay content naming both hashes,
# warns of another version, and still plays a file without a header.
source "$(dirname "$0")/lib.bash"
CONTENT="$(cd "$(dirname "$0")/../../content" && pwd)"

fresh() { rm -rf "$XDG_DATA_HOME"; }

# A whole run with the development keys: five stages stepped past, then won.
printf '90 tap Space\n120 down D\n150 tap RightBracket\n200 tap RightBracket\n250 tap RightBracket\n300 tap RightBracket\n350 tap Alpha9\n' > "$WORK/run.txt"
fresh; played=$("$GAME" --headless --dev --frames 420 --input "$WORK/run.txt" --record "$WORK/rec.txt" --state)
head -4 "$WORK/rec.txt" | grep -q '^#! leverblade-replay 2$' || fail "no header: $(head -5 "$WORK/rec.txt")"
grep -qE '^#! content [0-9a-f]{16}$' "$WORK/rec.txt" || fail "no content hash: $(head -5 "$WORK/rec.txt")"
grep -q '^#! seed 12345$' "$WORK/rec.txt" || fail "no seed: $(head -5 "$WORK/rec.txt")"

fresh; replayed=$("$GAME" --headless --dev --frames 420 --replay "$WORK/rec.txt" --state)
same_state "$played" "$replayed" "--replay should end where the run ended"
python3 - "$replayed" <<'PY' || fail "the replay's five splits should add up to its time: $replayed"
import json, sys
j = json.loads(sys.argv[1])
assert len(j["splits"]) == 5 and abs(sum(j["splits"]) - j["playtime"]) < 1e-3, (j["splits"], j["playtime"])
PY

# One gameplay file changed: refused, with both hashes named.
cp -r "$CONTENT" "$WORK/content"
echo " " >> "$WORK/content/data/achievements.json"
fresh
if "$GAME" --headless --dev --frames 420 --content "$WORK/content" --replay "$WORK/rec.txt" --state > "$WORK/out" 2> "$WORK/err"; then
    fail "a replay made with other gameplay content should be refused"
fi
theirs=$(sed -n 's/^#! content //p' "$WORK/rec.txt")
grep -q "other gameplay content" "$WORK/err" && grep -q "$theirs" "$WORK/err" && grep -qE "this game's [0-9a-f]{16}" "$WORK/err" ||
    fail "the refusal should name both hashes: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "a refused replay must not run: $(cat "$WORK/out")"

# A sound changed is not gameplay: the replay plays.
cp -r "$CONTENT" "$WORK/content2"
find "$WORK/content2/sounds" -name '*.wav' | head -1 | xargs -I{} sh -c 'printf x >> "{}"'
fresh; out=$("$GAME" --headless --dev --frames 420 --content "$WORK/content2" --replay "$WORK/rec.txt" --state 2>/dev/null)
same_state "$played" "$out" "a changed sound should not stop a replay"

# Another version: a warning, and the same run.
sed 's/^#! version .*/#! version 0.0.1/' "$WORK/rec.txt" > "$WORK/old.txt"
fresh; out=$("$GAME" --headless --dev --frames 420 --replay "$WORK/old.txt" --state 2> "$WORK/err")
grep -q "warning: .*version 0.0.1" "$WORK/err" || fail "another version should be warned of: $(cat "$WORK/err")"
same_state "$played" "$out" "another version's replay should still play"

# No header at all (a recording from before headers): it plays.
grep -v '^#!' "$WORK/rec.txt" > "$WORK/bare.txt"
fresh; out=$("$GAME" --headless --dev --frames 420 --replay "$WORK/bare.txt" --state)
same_state "$played" "$out" "a file without a header should play"

# A broken header names the file, line and field.
sed 's/^#! seed .*/#! seed many/' "$WORK/rec.txt" > "$WORK/bad.txt"
if "$GAME" --headless --frames 10 --replay "$WORK/bad.txt" 2> "$WORK/err"; then fail "a bad seed should be refused"; fi
grep -q 'bad.txt:[0-9]*: replay header, field "seed"' "$WORK/err" || fail "the error should name file, line and field: $(cat "$WORK/err")"
echo ok
