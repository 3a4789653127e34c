#!/usr/bin/env bash
# Builds every file reader's libFuzzer target with clang (AddressSanitizer, UBSan, a
# FUZZ build of the whole tree) and runs each one for a while, a few at a time.
#
#   scripts/fuzz.sh [seconds per target, default 60] [name regex, default all]
#
# Environment: FUZZ_BUILD (build folder, default build-fuzz), FUZZ_JOBS (compile jobs),
# FUZZ_PARALLEL (targets run at once, default 3).
# A crash leaves its input in <build>/fuzz/crashes/<target>-crash-*. Once the reader is
# mended, copy the input into cases/<target>/ beside the target's CMakeLists.txt: the
# test <target>_cases then reads it in every test run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-${FUZZ_SECONDS:-60}}
only=${2:-${FUZZ_TARGETS:-.}}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
parallel=${FUZZ_PARALLEL:-3}

bash "$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

out="$build/fuzz"
mkdir -p "$out/crashes" "$out/logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target: its corpus starts from its seeds (and from the file a store makes when it
# has none); every target gets program and settings folders of its own, and the leak
# suppressions its folder gives (a third-party library's caches that outlive the run).
run_one() {
  local name=$1 seeds=$2 suppressions=${3:-}
  local corpus="$out/corpus/$name" home="$work/$name"
  mkdir -p "$corpus" "$home/config"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus/" 2>/dev/null || true
  export PENDIX_PROGRAM_DIR="$home" PENDIX_CONFIG_DIR="$home/config"
  if [ -n "$suppressions" ]; then
    export LSAN_OPTIONS="suppressions=$suppressions"
  else
    unset LSAN_OPTIONS
  fi
  PENDIX_FUZZ_SEED_DIR="$corpus" "$out/${name}_fuzz" -runs=0 "$corpus" >/dev/null 2>&1 || true
  if "$out/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/crashes/$name-" \
       "$corpus" >"$out/logs/$name.log" 2>&1; then
    echo "== $name: no finding in $seconds s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "== $name: FINDING, see $out/logs/$name.log"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$out/logs/$name.log" || true
    return 1
  fi
}
export -f run_one
export out seconds work

status=0
# One line per target, no trailing blank (xargs would join the next line to it).
awk -v re="$only" 'NF >= 2 && $1 ~ re { print $1, $2 (NF >= 3 ? " " $3 : "") }' "$out/fuzzers.txt" |
  xargs -P "$parallel" -L 1 bash -c 'run_one "$0" "$1" "${2:-}"' || status=1
exit $status
