# Helpers for command-line checks: run the game headless with a scratch settings folder.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME="$WORK/data"
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }
# json_field JSON KEY -> the value of a top-level key (numbers, strings, bools)
json_field() { python3 -c 'import json,sys; v=json.loads(sys.argv[1])[sys.argv[2]]; print(json.dumps(v) if isinstance(v,(dict,list)) else v)' "$1" "$2"; }
# same_state A B WHAT: the two state reports agree in everything; else fails with WHAT and the
# keys that differ.
same_state() {
  python3 - "$1" "$2" <<'PY' || fail "$3"
import json, sys
a, b = json.loads(sys.argv[1]), json.loads(sys.argv[2])
if a != b:
    diff = {k: (a.get(k), b.get(k)) for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)}
    print(json.dumps(diff), file=sys.stderr)
    sys.exit(1)
PY
}
