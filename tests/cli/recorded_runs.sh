#!/usr/bin/env bash
# The recorded full runs (tests/runs/NAME.txt, title to win screen, no development keys) replay
# headless to the win screen with the time stored beside each (NAME.time). When a change to the
# course or the physics breaks one, record it anew: tools/course/search_bot.py makes them.
source "$(dirname "$0")/lib.bash"
RUNS="$(dirname "$0")/../runs"

count=0
for input in "$RUNS"/*.txt; do
  [ -e "$input" ] || continue
  name=$(basename "$input" .txt)
  read -r stored frames < "$RUNS/$name.time" || fail "run $name has no $name.time beside it"
  out=$("$GAME" --headless --frames "$frames" --input "$input" --state)
  python3 - "$out" "$name" "$stored" <<'PY' || exit 1
import json, sys
j, name, stored = json.loads(sys.argv[1]), sys.argv[2], float(sys.argv[3])
stage, sword, player = j.get("stage", {}), j.get("sword", {}), j.get("player", {})
where = "%s at stage %s with sword length %s, x %.2f, after %.2f s" % (
    j["state"], stage.get("active"), sword.get("length"), player.get("x", 0), j["playtime"])
if j["state"] != "Complete":
    sys.exit("FAIL: recorded run %s no longer reaches the win screen: it ended in %s" % (name, where))
if stage.get("active") != j["course"]["stages"] - 1 or sword.get("length") != j["course"]["stages"] - 1:
    sys.exit("FAIL: recorded run %s won without growing the sword through every stage: %s" % (name, where))
if abs(j["playtime"] - stored) > 0.01:
    sys.exit("FAIL: recorded run %s won in %.2f s, not the stored %.2f s" % (name, j["playtime"], stored))
print("run %s: won in %.2f s" % (name, j["playtime"]))
PY
  count=$((count + 1))
done
[ "$count" -ge 2 ] || fail "expected at least two recorded runs in tests/runs, found $count"
