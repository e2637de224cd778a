#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
echo "Building the game (the first build takes a few minutes; ./test.sh builds the tests)..." >&2
dir=$(scripts/build.sh leverblade | tail -n 1)
exec "$dir/leverblade" "$@"
