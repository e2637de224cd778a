#!/usr/bin/env bash
# Faults of the command line and the process: out-of-range numbers and trailing text are refused
# with exit 2, a screenshot is only ever a .png, signals end a run cleanly, and a window with no
# display says so instead of running unseen.
source "$(dirname "$0")/lib.bash"

refused() {  # refused "MESSAGE PART" ARGS...
  local want="$1"; shift
  set +e
  "$GAME" "$@" > /dev/null 2> "$WORK/err"
  local status=$?
  set -e
  [ "$status" = 2 ] || fail "$* should exit 2, got $status: $(head -c 300 "$WORK/err")"
  grep -qF -- "$want" "$WORK/err" || fail "$*: message should mention '$want': $(head -c 300 "$WORK/err")"
}
refused "--frames: expected a whole number from 0 to" --headless --frames 99999999999999999999
refused "--frames: expected a whole number" --headless --frames 12abc
refused "--scene: expected a whole number from 0 to 2147483647" --headless --frames 1 --scene 4294967296
refused "--seed: expected a whole number from 0 to 4294967295" --headless --frames 1 --seed 4294967296
refused "--size: expected WIDTHxHEIGHT" --headless --frames 1 --size 1280x720x5
refused "--renderer: expected auto, accelerated or software, got \"fast\"" --headless --frames 1 --renderer fast
refused "--screenshot: the file name must end in .png" --headless --frames 1 --screenshot "$WORK/x.jpg"
[ ! -e "$WORK/x.jpg" ] || fail "no file should be written under a .jpg name"
"$GAME" --headless --frames 1 --seed 4294967295 --size 640x360 > /dev/null || fail "the largest seed is a seed"

# SIGTERM and Ctrl+C end a headless run cleanly: the state is still written, settings saved.
for sig in TERM INT; do
  rm -rf "$XDG_DATA_HOME"
  "$GAME" --headless --state > "$WORK/out" 2> "$WORK/err" &
  pid=$!
  for _ in $(seq 1 100); do
    [ -e "$XDG_DATA_HOME/Leverblade/Leverblade" ] && break
    sleep 0.1
  done
  sleep 0.5
  kill -"$sig" "$pid"
  set +e
  wait "$pid"
  status=$?
  set -e
  [ "$status" -ge 128 ] || fail "SIG$sig: expected the signal's status after a clean stop, got $status"
  python3 -c 'import json,sys; json.load(open(sys.argv[1]))["state"]' "$WORK/out" \
    || fail "SIG$sig: the run should end cleanly and print its state: $(cat "$WORK/out") $(tail -n 5 "$WORK/err")"
  if [ -e "$XDG_DATA_HOME/Leverblade/Leverblade/settings.json" ]; then
    python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$XDG_DATA_HOME/Leverblade/Leverblade/settings.json" \
      || fail "SIG$sig: settings.json should be whole"
  fi
done

# A window with no display and no driver asked for: say so and stop, never run unseen.
set +e
env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$GAME" --frames 30 > /dev/null 2> "$WORK/err"
status=$?
set -e
[ "$status" != 0 ] && [ "$status" != 124 ] || fail "no display: expected a failure, got $status"
grep -q "no display found" "$WORK/err" || fail "no display: message: $(head -c 300 "$WORK/err")"
echo ok
