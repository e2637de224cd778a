#!/usr/bin/env bash
# The committed good run (tests/runs/good.txt, title to win screen, no development keys) as a
# replay: it is cut into five splits that add up to its stored time (tests/runs/good.time), a
# split timer's server hears the run start and the five splits in order, and the same replay
# with one gameplay file changed is refused, naming both content hashes and how to renew them.
source "$(dirname "$0")/lib.bash"
RUNS="$(cd "$(dirname "$0")/../runs" && pwd)"
CONTENT="$(cd "$(dirname "$0")/../../content" && pwd)"
SERVER="$(dirname "$0")/split_timer_server.py"

read -r stored frames < "$RUNS/good.time" || fail "tests/runs/good.time is missing"
run="$RUNS/good.txt"
if ! grep -q '^#! leverblade-replay' "$run"; then
    # A run written without --record has no header: give a copy the one --record would write.
    cp "$run" "$WORK/good.txt"
    run="$WORK/good.txt"
    "$GAME" --stamp-header "$run" > /dev/null
fi
ours=$("$GAME" --headless --frames 1 --record "$WORK/probe.txt" && sed -n 's/^#! content //p' "$WORK/probe.txt")
theirs=$(sed -n 's/^#! content //p' "$run")
[ "$ours" = "$theirs" ] || fail "tests/runs/good.txt was recorded with other gameplay content (its hash $theirs, the game's $ours).
If it still wins in its stored time (tests/cli/recorded_runs.sh says so), renew its header:
    build/leverblade --stamp-header tests/runs/good.txt
otherwise record it anew (tools/course/search_bot.py, or play it with --record)."

# The replay, with the split timer's connection on and a server that keeps what it hears.
rm -f "$WORK/port" "$WORK/received"
python3 "$SERVER" read "$WORK/port" "$WORK/received" &
server=$!
for _ in $(seq 100); do [ -s "$WORK/port" ] && break; sleep 0.05; done
[ -s "$WORK/port" ] || fail "the test server did not start"
mkdir -p "$XDG_DATA_HOME/Leverblade/Leverblade"
printf '{"SplitTimer": 1, "SplitTimerPort": %s}\n' "$(cat "$WORK/port")" > "$XDG_DATA_HOME/Leverblade/Leverblade/settings.json"
out=$("$GAME" --headless --frames "$frames" --replay "$run" --state)
wait "$server"
printf 'starttimer\r\nsplit\r\nsplit\r\nsplit\r\nsplit\r\nsplit\r\n' > "$WORK/expected"
cmp -s "$WORK/received" "$WORK/expected" ||
    fail "the split timer should hear starttimer and five splits during the replay, got: $(od -c "$WORK/received" | head)"
python3 - "$out" "$stored" <<'PY' || exit 1
import json, sys
j, stored = json.loads(sys.argv[1]), float(sys.argv[2])
s = j["splits"]
if j["state"] != "Complete":
    sys.exit("FAIL: the committed run should reach the win screen, it ended in %s after %.2f s" % (j["state"], j["playtime"]))
if len(s) != 5 or not all(x > 0 for x in s):
    sys.exit("FAIL: the committed run should be cut into five splits: %s" % s)
if abs(sum(s) - stored) > 0.01 or abs(j["playtime"] - stored) > 0.01:
    sys.exit("FAIL: the five splits add up to %.3f s and the run took %.3f s, not the stored %.3f s" % (sum(s), j["playtime"], stored))
PY

# One gameplay file changed: refused, both hashes named, and the way to renew the header told.
cp -r "$CONTENT" "$WORK/content"
echo " " >> "$WORK/content/scenes/course.json"
if "$GAME" --headless --frames "$frames" --content "$WORK/content" --replay "$run" --state > "$WORK/out" 2> "$WORK/err"; then
    fail "the committed run with a changed course should be refused"
fi
grep -q "other gameplay content (its content hash $theirs, this game's [0-9a-f]\{16\})" "$WORK/err" ||
    fail "the refusal should name both hashes: $(cat "$WORK/err")"
grep -q -- "--stamp-header $run" "$WORK/err" || fail "the refusal should tell how to renew the header: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "a refused replay must not run: $(cat "$WORK/out")"
echo ok
