#!/usr/bin/env bash
# The split timer's connection, against a real server on this machine: it receives the run's
# start and its five splits in order; a server that never reads, chatters or hangs up changes
# nothing in the run. The run steps its stages with the development keys and wins with Alpha9.
source "$(dirname "$0")/lib.bash"
SERVER="$(dirname "$0")/split_timer_server.py"

printf '90 tap Space\n150 tap RightBracket\n200 tap RightBracket\n250 tap RightBracket\n300 tap RightBracket\n350 tap Alpha9\n' > "$WORK/run.txt"

# Starts a server in mode $1; sets PORT and SERVER_PID.
start_server() {
    rm -f "$WORK/port" "$WORK/received"
    python3 "$SERVER" "$1" "$WORK/port" "$WORK/received" &
    SERVER_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/port" ] && break; sleep 0.05; done
    [ -s "$WORK/port" ] || fail "the test server did not start"
    PORT=$(cat "$WORK/port")
}
# Runs the game with the connection on, to port $1, and prints its --state (without the port,
# which differs from server to server).
run_game() {
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$XDG_DATA_HOME/Leverblade/Leverblade"
    printf '{"SplitTimer": 1, "SplitTimerPort": %s}\n' "$1" > "$XDG_DATA_HOME/Leverblade/Leverblade/settings.json"
    "$GAME" --headless --dev --frames 420 --input "$WORK/run.txt" --state |
        python3 -c 'import json,sys; j=json.load(sys.stdin); del j["settings"]["SplitTimerPort"]; print(json.dumps(j, sort_keys=True))'
}

start_server read
reference=$(run_game "$PORT")
wait "$SERVER_PID"
printf 'starttimer\r\nsplit\r\nsplit\r\nsplit\r\nsplit\r\nsplit\r\n' > "$WORK/expected"
cmp -s "$WORK/received" "$WORK/expected" || fail "the server should get starttimer and five splits, got: $(od -c "$WORK/received" | head)"
python3 - "$reference" <<'PY' || fail "five splits that add up to the run's time: $reference"
import json, sys
j = json.loads(sys.argv[1])
s = j["splits"]
assert len(s) == 5 and all(x > 0 for x in s), s
assert abs(sum(s) - j["playtime"]) < 1e-3, (sum(s), j["playtime"])
PY

for mode in silent garbage close; do
    start_server "$mode"
    out=$(run_game "$PORT")
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    [ "$out" = "$reference" ] || fail "a $mode server changed the run:
$out
instead of
$reference"
done

# Nobody listening: the same run, and the game does not wait for anyone.
start_server close
kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true
out=$(run_game "$PORT")
[ "$out" = "$reference" ] || fail "a missing server changed the run: $out"
echo ok
