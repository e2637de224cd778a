#!/usr/bin/env bash
# Broken content stops the game before it runs, naming the file and the field.
source "$(dirname "$0")/lib.bash"
CONTENT="$(dirname "$0")/../../content"

check() {  # check NAME SED-EXPRESSION FILE EXPECTED-TEXT
  local dir="$WORK/$1"
  cp -r "$CONTENT" "$dir"
  sed -i "$2" "$dir/$3"
  if "$GAME" --headless --frames 5 --content "$dir" 2> "$WORK/err"; then fail "$1: broken content must stop the game"; fi
  grep -qF "$4" "$WORK/err" || fail "$1: expected '$4' in: $(cat "$WORK/err")"
}

check misspelt 's/"_camController"/"_camControler"/' scenes/base.json 'scenes/base.json: objects[0].components[0]._camControler: unknown field'
check wrong_type 's/"_id": 0/"_id": "zero"/' scenes/course.json '_id: expected a 32-bit integer, got the string "zero"'
check unknown_type 's/"type": "SceneHelper"/"type": "SceneHelpr"/' scenes/course.json 'unknown component type "SceneHelpr"'
check format_width '0,/"text": "{0} \/ {1}"/s//"text": "{0,99999999999} \/ {1}"/' scenes/base.json \
  '.components[1].text: the width in "{0,99999999999}" is outside -1000 to 1000'
grep -qF 'scenes/base.json: objects[' "$WORK/err" || fail "format_width: the message must name the file: $(cat "$WORK/err")"
echo ok
