#!/usr/bin/env bash
# A recording holds physical keys, so it keeps the key bindings it was played with in its header
# and --replay plays with those, whatever the player has bound since: the committed good run wins
# in its stored time with the sword keys rebound, a run played with rebound keys replays the same
# under the defaults and under other keys, a file from before bindings were kept plays with the
# defaults, and the player's own bindings stay in the settings file as they were. Malformed
# binding lines are refused, naming the file, the line and the field.
source "$(dirname "$0")/lib.bash"
RUNS="$(cd "$(dirname "$0")/../runs" && pwd)"
DATA="$(cd "$(dirname "$0")/data" && pwd)"
PREFS="$XDG_DATA_HOME/Leverblade/Leverblade"
SETTINGS="$PREFS/settings.json"

bind() {  # bind JSON: a fresh settings folder whose file binds these keys (codes of the stored numbering)
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$PREFS"
  [ -z "$1" ] || echo "$1" > "$SETTINGS"
}
bound() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(" ".join("%s=%s" % (k, d.get(k)) for k in sys.argv[2:]))' "$SETTINGS" "$@"; }

J=106 K=107 L=108 I=105 Q=113
SWORDS_REBOUND="{\"SwordLeft\": $J, \"SwordRight\": $K}"
ALL_REBOUND="{\"MoveLeft\": $J, \"MoveRight\": $L, \"SwordLeft\": $I, \"SwordRight\": $K}"
OTHERS="{\"MoveLeft\": 276, \"MoveRight\": 275, \"SwordLeft\": 97, \"SwordRight\": 100, \"Checkpoint\": $Q}"

# The committed good run, with the sword keys rebound, still wins in its stored time, and leaves
# the player's bindings in the file.
read -r stored frames < "$RUNS/good.time" || fail "tests/runs/good.time is missing"
bind "$SWORDS_REBOUND"
out=$("$GAME" --headless --frames "$frames" --replay "$RUNS/good.txt" --state)
python3 - "$out" "$stored" <<'PY' || exit 1
import json, sys
j, stored = json.loads(sys.argv[1]), float(sys.argv[2])
if j["state"] != "Complete" or abs(j["playtime"] - stored) > 0.01:
    sys.exit("FAIL: with the sword keys rebound, the good run should still win in %.2f s; it ended in %s after %.2f s"
             % (stored, j["state"], j["playtime"]))
PY
[ "$(bound SwordLeft SwordRight)" = "SwordLeft=$J SwordRight=$K" ] ||
  fail "the replay changed the player's bindings: $(bound SwordLeft SwordRight)"
# The record it set keeps the bindings it was played with, and plays the same under others.
grep -q '^#! binding SwordLeft LeftArrow$' "$PREFS/best_run.txt" ||
  fail "the best run should keep the bindings the replay played with: $(head -12 "$PREFS/best_run.txt")"
cp "$PREFS/best_run.txt" "$WORK/best.txt"
bind "$OTHERS"
again=$("$GAME" --headless --frames "$frames" --replay "$WORK/best.txt" --state)
[ "$(json_field "$again" state)" = Complete ] || fail "the best run should win again under other bindings: $again"

# A run played with rebound keys: the script presses J, L, I and K where the defaults are A, D,
# LeftArrow and RightArrow. It must play as the default keys do, or nothing below tests anything.
sed -e 's/ D$/ L/; s/ A$/ J/; s/ RightArrow$/ K/; s/ LeftArrow$/ I/' "$DATA/first_checkpoint.txt" > "$WORK/rebound_keys.txt"
bind ""
defaults=$("$GAME" --headless --frames 600 --input "$DATA/first_checkpoint.txt" --record "$WORK/defaults.txt" --state)
bind "$ALL_REBOUND"
played=$("$GAME" --headless --frames 600 --input "$WORK/rebound_keys.txt" --record "$WORK/rebound.txt" --state)
python3 - "$defaults" "$played" <<'PY' || fail "the rebound keys should play as the defaults do"
import json, sys
a, b = (json.loads(x) for x in sys.argv[1:])
a.pop("settings"); b.pop("settings")
if a != b:
    print(json.dumps({k: (a.get(k), b.get(k)) for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)}), file=sys.stderr)
    sys.exit(1)
PY
grep -q "^#! binding SwordLeft I$" "$WORK/rebound.txt" || fail "the recording should keep its bindings: $(head -12 "$WORK/rebound.txt")"
grep -q "^#! leverblade-replay 2$" "$WORK/rebound.txt" || fail "bindings come with format 2: $(head -3 "$WORK/rebound.txt")"

# A file from before bindings were kept: format 1, no binding lines.
sed -e '/^#! binding /d' -e 's/^#! leverblade-replay 2$/#! leverblade-replay 1/' "$WORK/defaults.txt" > "$WORK/format1.txt"

NONE=""
# Each case: the recording, the bindings the player has when it is replayed, the state it must end in.
while read -r name file settings expected; do
  bind "${!settings}"
  before=$(cat "$SETTINGS" 2>/dev/null || true)
  out=$("$GAME" --headless --frames 600 --replay "$WORK/$file" --state)
  same_state "${!expected}" "$out" "$name: the replay should end where the run ended"
  [ "$(cat "$SETTINGS" 2>/dev/null || true)" = "$before" ] || fail "$name: the replay changed the settings file: $(cat "$SETTINGS")"
done <<'CASES'
rebound-under-defaults      rebound.txt  NONE           played
rebound-under-others        rebound.txt  OTHERS         played
defaults-under-rebound      defaults.txt ALL_REBOUND    defaults
format1-under-rebound       format1.txt  ALL_REBOUND    defaults
format1-under-swords        format1.txt  SWORDS_REBOUND defaults
CASES

# A replay that is recorded passes its bindings (and its seed) on.
bind "$OTHERS"
"$GAME" --headless --frames 600 --replay "$WORK/rebound.txt" --record "$WORK/copy.txt" > /dev/null
[ "$(grep '^#! \(binding\|seed\)' "$WORK/copy.txt")" = "$(grep '^#! \(binding\|seed\)' "$WORK/rebound.txt")" ] ||
  fail "a recorded replay should keep the replay's bindings: $(head -12 "$WORK/copy.txt")"

# --stamp-header keeps the bindings a file has, and gives one without them the defaults, as
# --replay plays it; the events stay byte for byte.
for file in rebound format1; do
  cp "$WORK/$file.txt" "$WORK/stamped.txt"
  "$GAME" --stamp-header "$WORK/stamped.txt" > /dev/null
  [ "$(grep -v '^#!' "$WORK/stamped.txt")" = "$(grep -v '^#!' "$WORK/$file.txt")" ] || fail "$file: stamping changed the events"
  grep -q '^#! leverblade-replay 2$' "$WORK/stamped.txt" || fail "$file: stamped into format 2: $(head -3 "$WORK/stamped.txt")"
  [ "$(grep -c '^#! binding ' "$WORK/stamped.txt")" = 8 ] || fail "$file: a stamped header has every binding: $(head -14 "$WORK/stamped.txt")"
done
grep -q '^#! binding SwordLeft LeftArrow$' "$WORK/stamped.txt" || fail "a file without bindings is stamped with the defaults"
cp "$WORK/rebound.txt" "$WORK/stamped.txt"
"$GAME" --stamp-header "$WORK/stamped.txt" > /dev/null
grep -q '^#! binding SwordLeft I$' "$WORK/stamped.txt" || fail "stamping should keep the file's bindings: $(head -14 "$WORK/stamped.txt")"

# Malformed binding lines: refused before anything runs, naming the file, the line and the field.
header='#! leverblade-replay 2\n#! seed 12345\n'
while IFS='|' read -r name lines expected; do
  printf "$header$lines\n90 tap Space\n" > "$WORK/bad.txt"
  if "$GAME" --headless --frames 10 --replay "$WORK/bad.txt" --state > "$WORK/out" 2> "$WORK/err"; then
    fail "$name: should be refused"
  fi
  grep -qF "bad.txt:$expected" "$WORK/err" || fail "$name: the error should name file, line and field ($expected): $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$name: a refused replay must not run"
done <<'CASES'
unknown key|#! binding SwordLeft Spaec|3: replay header, field "binding": unknown key name "Spaec"
unknown action|#! binding Jump Space|3: replay header, field "binding": "Jump" is not an action of the game
no key|#! binding SwordLeft|3: replay header, field "binding": expected an action and its key
bound twice|#! binding SwordLeft J\n#! binding SwordLeft K|4: replay header, field "binding": "SwordLeft" bound twice
CASES
printf '#! leverblade-replay 1\n#! binding SwordLeft J\n90 tap Space\n' > "$WORK/bad.txt"
err=$("$GAME" --headless --frames 10 --replay "$WORK/bad.txt" 2>&1) && fail "a binding in a format-1 header should be refused"
grep -qF 'bad.txt:2: replay header, field "binding": bindings come with format 2' <<< "$err" || fail "a format-1 binding: $err"
echo ok
