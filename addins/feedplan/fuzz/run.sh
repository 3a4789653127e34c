#!/usr/bin/env bash
# Builds the calendar feed fuzzers with clang (AddressSanitizer, UBSan) and runs each
# one for a while. Usage: addins/feedplan/fuzz/run.sh [seconds per fuzzer, default 60]
# A crash leaves its input as <build>/fuzz/feedplan-<target>-crash-* ; once fixed, add
# it as a case to addins/feedplan/tests/parser_test.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-${FUZZ_SECONDS:-60}}
jobs=${FUZZ_JOBS:-2}

bash "$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPENDIX_DIRS="platform;addins/feedplan" -DFUZZ=ON >/dev/null
targets=(calendar start)
args=()
for t in "${targets[@]}"; do args+=(--target "feedplan_${t}_fuzz"); done
cmake --build "$build" -j "$jobs" "${args[@]}"

status=0
for t in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/feedplan-$t"
  mkdir -p "$corpus"
  cp -n "$here/seeds/$t"/* "$corpus/" 2>/dev/null || true
  echo "== feedplan $t: $seconds s"
  if ! "$build/fuzz/feedplan_${t}_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz/feedplan-$t-" "$corpus"; then
    status=1
  fi
done
exit $status
