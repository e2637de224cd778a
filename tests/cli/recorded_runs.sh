#!/usr/bin/env bash
# The recorded full runs (tests/runs/NAME.txt, title to win screen, no development keys) replay
# headless to the win screen with the time stored beside each (NAME.time). When a change to the
# course or the physics breaks one, record it anew: tools/course/search_bot.py makes them.
# They play as replays, so a run whose header names other gameplay content is refused: when it
# still wins with --input, only its header is stale, and the failure says how to renew it.
source "$(dirname "$0")/lib.bash"
RUNS="$(dirname "$0")/../runs"

count=0
for input in "$RUNS"/*.txt; do
  [ -e "$input" ] || continue
  name=$(basename "$input" .txt)
  read -r stored frames < "$RUNS/$name.time" || fail "run $name has no $name.time beside it"
  if ! out=$("$GAME" --headless --frames "$frames" --replay "$input" --state 2> "$WORK/err"); then
    grep -q "other gameplay content" "$WORK/err" || fail "recorded run $name cannot be replayed: $(cat "$WORK/err")"
    if still=$("$GAME" --headless --frames "$frames" --input "$input" --state) &&
       [ "$(json_field "$still" state)" = Complete ]; then
      fail "recorded run $name still wins, but its header names other gameplay content than the game's:
$(cat "$WORK/err")
Renew its header: build/leverblade --stamp-header tests/runs/$name.txt"
    fi
    fail "recorded run $name was recorded with other gameplay content and no longer wins: record it anew
$(cat "$WORK/err")"
  fi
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
# The slow run takes the shop and a checkpoint return on top of the way: it must be the slower.
read -r good_time _ < "$RUNS/good.time" && read -r slow_time _ < "$RUNS/slow.time" ||
    fail "expected tests/runs/good.time and tests/runs/slow.time"
python3 -c "import sys; sys.exit(float(sys.argv[1]) < float(sys.argv[2]))" "$good_time" "$slow_time" &&
    fail "the good run ($good_time s) should be faster than the slow run ($slow_time s)"
echo ok
