#!/usr/bin/env bash
# Builds the alarm CSV fuzzer with clang (AddressSanitizer, UBSan) and runs it for a
# while. Usage: editors/alarm/fuzz/run.sh [seconds, default 60]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-${FUZZ_SECONDS:-60}}
jobs=${FUZZ_JOBS:-2}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPENDIX_DIRS="platform;lorcom;outside/lingua;stores/common;stores/dialbook;stores/notestore;stores/alarmstore;stores/planstore;stores/datebookstore;stores/corestore;uikit;editors/common;editors/alarm" \
  -DFUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target alarmcsv_fuzz
corpus="$build/fuzz/corpus/alarmcsv"
mkdir -p "$corpus"
cp -n "$here/seeds"/* "$corpus/" 2>/dev/null || true
"$build/fuzz/alarmcsv_fuzz" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz/alarmcsv-" "$corpus"
