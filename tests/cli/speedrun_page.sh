#!/usr/bin/env bash
# The pause screen's speedrun page with the keyboard alone: its switches are kept in the
# settings, the split display goes away when switched off, the held keys come on screen, and the
# best run's ghost is switched on (it is off until asked for).
source "$(dirname "$0")/lib.bash"

cat > "$WORK/page.txt" <<'IN'
90 tap Space
120 tap Escape
140 tap DownArrow
142 tap DownArrow
144 tap DownArrow
146 tap DownArrow
148 tap DownArrow   # Speedrun
160 tap Return
180 tap Return      # Show splits: off
190 tap DownArrow
192 tap DownArrow
200 tap Return      # Show the held keys: on
210 tap DownArrow
220 tap Return      # The best run's ghost: on
IN
out=$("$GAME" --headless --frames 240 --input "$WORK/page.txt" --state)
python3 - "$out" <<'PY' || fail "the speedrun page should switch splits off, the held keys and the ghost on: $out"
import json, sys
s = json.loads(sys.argv[1])["settings"]
assert s["Splits"] is False and s["InputDisplay"] is True and s["SplitTimer"] is False and s["Ghost"] is True, s
PY

# The next launch keeps both: a stage stepped past shows no split on the HUD, but is still cut.
printf '90 tap Space\n150 tap RightBracket\n' > "$WORK/run.txt"
"$GAME" --headless --dev --frames 170 --input "$WORK/run.txt" --screenshot "$WORK/no_split.png" --state > "$WORK/state.json"
python3 - "$WORK/state.json" <<'PY' || fail "with splits off the run is still cut: $(cat "$WORK/state.json")"
import json, sys
j = json.load(open(sys.argv[1]))
assert len(j["splits"]) == 1, j["splits"]
PY
[ -s "$WORK/no_split.png" ] || fail "no screenshot"
echo ok
