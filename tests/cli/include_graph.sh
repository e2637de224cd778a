#!/usr/bin/env bash
# Only the engine (platform/) includes the drawing, sound, physics and JSON libraries: every other
# file reaches them through the engine's own headers, so the libraries can change behind it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$ROOT"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|box2d/[^>"]*|nlohmann/[^>"]*)[>"]'
files="$(find . \( -path ./platform -o -path './build*' -o -path ./.git \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print)"
[ -n "$files" ] || { echo "FAIL: no source files found under $ROOT" >&2; exit 1; }
found="$(echo "$files" | xargs grep -nE "$pattern" || true)"
if [ -n "$found" ]; then
    echo "FAIL: these files outside platform/ include a third-party library the engine wraps:" >&2
    echo "$found" >&2
    exit 1
fi
# The pattern itself must still catch such a line, or the check would pass for nothing.
echo '#include <SDL.h>' | grep -qE "$pattern" || { echo "FAIL: the include pattern no longer matches" >&2; exit 1; }
echo '#  include "nlohmann/json.hpp"' | grep -qE "$pattern" || { echo "FAIL: the include pattern no longer matches" >&2; exit 1; }
echo "ok: no file outside platform/ includes SDL, Box2D or the JSON library"
