#!/bin/sh
# check-unity.sh over its fixture: each faulty file named at each faulty line, and the
# files that keep the rules (a unit, a header, a test unit) passing on their own.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../check-unity.sh"
fixture="$here/unity"
failed=0

expected='bare_namespace.cpp:2: anonymous namespace without `namespace PX_UNIT_ID {` as its first content
bare_namespace.cpp:9: anonymous namespace without `namespace PX_UNIT_ID {` as its first content
bare_namespace.cpp:16: anonymous namespace without `namespace PX_UNIT_ID {` as its first content
emit.cpp:2: identifier `emit`: Qt defines it as a macro
file_using.cpp:4: `using` outside the unit block, a class or a function
file_using.cpp:8: `using` outside the unit block, a class or a function
file_using.cpp:9: `using` outside the unit block, a class or a function
foreach.cpp:2: identifier `foreach`: Qt defines it as a macro
header_using.h:5: `using` in a header outside a class or a function
header_using.h:9: `using` in a header outside a class or a function
header_using.h:22: `using` in a header outside a class or a function
signals.h:4: identifier `signals`: Qt defines it as a macro
slots.cpp:4: identifier `slots`: Qt defines it as a macro
static_helper.cpp:3: file-level `static`: the unit keeps its helpers in its block
static_helper.cpp:9: file-level `static`: the unit keeps its helpers in its block
static_helper.cpp:11: file-level `static`: the unit keeps its helpers in its block
static_helper.cpp:17: file-level `static`: the unit keeps its helpers in its block
tests/static_test.cpp:4: file-level `static`: the unit keeps its helpers in its block
unit_block_bare.cpp:4: `namespace PX_UNIT_ID {` outside an anonymous namespace
unit_block_bare.cpp:13: `namespace PX_UNIT_ID {` outside an anonymous namespace'

got=$(sh "$check" "$fixture")
rc=$?
if [ $rc -ne 1 ]; then
    echo "the fixture's faults: exit status $rc, not 1"
    failed=1
fi
if [ "$got" != "$expected" ]; then
    printf 'the fixture'"'"'s faults, expected:\n%s\ngot:\n%s\n' "$expected" "$got"
    failed=1
fi

clean=$(mktemp -d)
trap 'rm -rf "$clean"' EXIT
mkdir "$clean/tests"
cp "$fixture/clean.cpp" "$fixture/clean.h" "$clean/"
cp "$fixture/tests/clean_test.cpp" "$clean/tests/"
got=$(sh "$check" "$clean")
rc=$?
if [ $rc -ne 0 ] || [ -n "$got" ]; then
    printf 'the clean files: exit status %s, reported:\n%s\n' "$rc" "$got"
    failed=1
fi

# The test unit's file-level using is a fault anywhere but under tests/.
mv "$clean/tests/clean_test.cpp" "$clean/"
got=$(sh "$check" "$clean")
if [ "$got" != 'clean_test.cpp:2: `using` outside the unit block, a class or a function' ]; then
    printf 'a test unit moved out of tests/, reported:\n%s\n' "$got"
    failed=1
fi
exit $failed
