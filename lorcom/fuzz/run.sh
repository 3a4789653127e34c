#!/usr/bin/env bash
# Builds the read-back fuzzers with clang (AddressSanitizer, UBSan) and runs each one
# for a while. Usage: lorcom/fuzz/run.sh [seconds per fuzzer, default 60]
# A crash leaves its input as <build>/fuzz/<parser>-crash-* ; once fixed, add it as a
# damaged-image case to lorcom/tests/test_readback.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-${FUZZ_SECONDS:-60}}
jobs=${FUZZ_JOBS:-2}

bash "$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPENDIX_DIRS="platform;lorcom" -DFUZZ=ON >/dev/null
parsers=(chrono note datebook alarm)
targets=()
for p in "${parsers[@]}"; do targets+=(--target "lorcom_${p}_fuzz"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"

# The library object is built when the fuzzer loads: keep its files out of the tree.
export PENDIX_PROGRAM_DIR
PENDIX_PROGRAM_DIR=$(mktemp -d)
export PENDIX_CONFIG_DIR="$PENDIX_PROGRAM_DIR/config"
trap 'rm -rf "$PENDIX_PROGRAM_DIR"' EXIT

status=0
for p in "${parsers[@]}"; do
  corpus="$build/fuzz/corpus/$p"
  mkdir -p "$corpus"
  cp -n "$here/seeds/$p"/* "$corpus/" 2>/dev/null || true
  echo "== $p: $seconds s"
  if ! "$build/fuzz/lorcom_${p}_fuzz" -max_total_time="$seconds" -max_len=31424 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz/$p-" "$corpus"; then
    status=1
  fi
done
exit $status
