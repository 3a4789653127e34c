#!/bin/sh
# clang-tidy over every unit of the tree with the checks in .clang-tidy, a few units at a
# time; any finding fails the run.
#
#   scripts/lint.sh [file regex, default every unit]
#
# Environment: LINT_BUILD (build folder, default build-lint), LINT_JOBS (units at once).
# The unity build's compile commands name its batch files, not the units, and a finding
# in a batch would be one unit's code seen with its neighbours' names: clang-tidy reads
# the commands of a build folder of its own that compiles a unit at a time. It only
# configures that folder (CMake writes compile_commands.json then); nothing is built.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${LINT_BUILD:-$root/build-lint}
jobs=${LINT_JOBS:-$(nproc 2>/dev/null || echo 2)}
only=${1:-.}

tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$tidy" ]; then
    echo "lint: run-clang-tidy is not installed (Debian package clang-tidy)" >&2
    exit 2
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DPENDIX_BUILD_BENCH=ON >/dev/null

# The tree's own units: not what the build generates (moc), nor a unit that includes its
# own moc output (a test or two), which needs the generated file of a built folder.
files=$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | sort -u |
        grep "^$root/" | grep -v "^$root/build" | grep -E -- "$only" || true)
units=
for f in $files; do
    grep -q '^#include ".*\.moc"' "$f" || units="$units $f"
done
if [ -z "$units" ]; then
    echo "lint: no unit matches $only" >&2
    exit 2
fi
# Headers of the tree are checked where a unit includes them; Qt's and the system's not.
dirs=$(cd "$root" && for d in */; do case $d in build*|docs/|scripts/|cmake/) ;; *) printf '%s|' "${d%/}" ;; esac; done)
exec "$tidy" -p "$build" -j "$jobs" -quiet -header-filter="^$root/(${dirs%|})/" $units
