#!/usr/bin/env bash
# Sets up, builds and runs every test, headless (no display, no sound card needed).
# SANITIZE=1 ./test.sh runs them under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
dir=$(scripts/build.sh | tail -n 1)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Tests never touch a player's settings.
export XDG_DATA_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
# The parsers that read players' files (content, settings, input files, rich text) also run under
# the fuzzer for a few seconds when clang is here; this build also proves the code builds with clang.
scripts/fuzz.sh
