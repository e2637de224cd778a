#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a few seconds from the
# seed corpus under fuzz/corpus/. Skipped when clang is not installed. FUZZ_SECONDS sets the time.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ not found, skipped" >&2
  exit 0
fi
seconds="${FUZZ_SECONDS:-5}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLEVERBLADE_FUZZ=ON -DLEVERBLADE_TESTS=OFF -DLEVERBLADE_BENCH=OFF >&2
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}" >&2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  # New inputs go to a scratch folder; the repository keeps only the seeds.
  mkdir -p "$scratch/$name"
  echo "fuzz: $target for ${seconds} s" >&2
  (cd "$scratch" && "$OLDPWD/build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=0 "$scratch/$name" "$OLDPWD/fuzz/corpus/$name" 2> "$scratch/$name.log") || {
    tail -n 60 "$scratch/$name.log" >&2
    echo "fuzz: $target found a fault (the input is in the log above)" >&2
    exit 1
  }
done
echo "fuzz: all targets ran clean" >&2
