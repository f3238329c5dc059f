#!/usr/bin/env bash
# Checks on a fixture of memcheck loss records which losses the leak check blames on our code:
# those whose allocating frame is ours (directly, through the C library's strdup or through the
# C++ standard library's allocators), and not those that a library allocated while our code lay
# deeper in the stack (fontconfig parsing its configuration, Qt's D-Bus thread, Qt's QString).
# Some frames are ours only by their source file or by the program's file, and the fixture's
# folders hold a "+", which a regular expression would otherwise read as an operator.
#
# Usage: check_leak_blame.sh OWN_LEAKS_AWK FIXTURE
set -euo pipefail

# The fixture's program was built from /src/moventa+1 into /build/release+1.
blamed=$(MOVENTA_SOURCE_DIR=/src/moventa+1 MOVENTA_PROGRAM=/build/release+1/window/moventa \
    awk -f "$1" "$2" | sed -n 's/.* in loss record \([0-9]*\) of .*/\1/p' | tr '\n' ' ')
expected='102 103 104 107 108 '
if [ "$blamed" != "$expected" ]; then
    echo "FAIL: the losses blamed on our code are records '$blamed', not '$expected'"
    exit 1
fi
echo "blamed on our code: the records $blamed"
