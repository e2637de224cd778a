#!/usr/bin/env bash
# No held keys win the course: holding any set of the walk and sword keys (and mouse buttons)
# down for the whole run never gets the hero past the first stage's middle checkpoint.
source "$(dirname "$0")/lib.bash"

keys=(A D LeftArrow RightArrow Mouse0 Mouse1)
first_checkpoint_x=$(python3 - "$(dirname "$0")/../../content/scenes/course.json" <<'PY'
import json, sys
def find(objs, name, x=0.0):
    for o in objs:
        ox = x + o.get("position", [0, 0])[0]
        if o.get("name") == name:
            return ox
        r = find(o.get("children", []), name, ox)
        if r is not None:
            return r
print(find(json.load(open(sys.argv[1]))["objects"], "Checkpoint0"))
PY
)
[ -n "$first_checkpoint_x" ] && [ "$first_checkpoint_x" != None ] || fail "the course has no Checkpoint0"

hold_run() {
  local mask=$1 set="" i
  for i in 0 1 2 3 4 5; do (( (mask >> i) & 1 )) && set="$set ${keys[$i]}"; done
  { echo "70 tap Space"; for k in $set; do echo "80 down $k"; done; } > "$WORK/hold$mask.txt"
  local out
  out=$("$GAME" --headless --frames 3600 --input "$WORK/hold$mask.txt" --state)
  python3 - "$out" "$first_checkpoint_x" "$set" <<'PY'
import json, sys
j, cx, keys = json.loads(sys.argv[1]), float(sys.argv[2]), sys.argv[3].strip() or "nothing"
past = j["checkpoint"]["x"] >= cx - 0.01 or j["stage"]["active"] > 0 or j["player"]["x"] > cx
if past:
    print("holding %s for a minute passed the first checkpoint: %s" % (keys, json.dumps(j["player"])))
    sys.exit(1)
PY
}
export -f hold_run
export GAME WORK first_checkpoint_x
keys_text="${keys[*]}"
export keys_text
# Every one of the 64 sets, a few at a time.
failures=$(seq 0 63 | xargs -P 4 -I{} bash -c 'keys=($keys_text); hold_run {}' 2>&1 || true)
[ -z "$failures" ] || fail "$failures"
echo "no held set of keys passes x=$first_checkpoint_x"
