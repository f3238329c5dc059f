#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Configures the source from clean with CMake's default generator, Unix Makefiles, and no option,
# as a new user does, on a machine without GoogleTest and Google Benchmark (CMake is told not to
# find them): the configure must succeed and its summary must name the tests and the benchmarks
# as left out and why. Then builds only the target that embeds the icon in the window, which
# must wait for the icon's rendering although that is another directory's target, and the test
# target, which must exist without tests.
# Usage: check_plain_configure.sh SOURCE_DIR WORK_DIR ICON_RESOURCE_TARGET
set -eu
. "$(dirname "$0")/common.sh"
source_dir=$1
work_dir=$2
target=$3

rm -rf "$work_dir"
step "$work_dir.log" "the plain configure" env -u CMAKE_GENERATOR cmake -S "$source_dir" \
    -B "$work_dir" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
cat "$work_dir.log"
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$work_dir/CMakeCache.txt" ||
    fail "the plain configure did not use Unix Makefiles"
# The summary lists the disabled features after "The following features have been disabled".
disabled=$(sed -n '/features have been disabled/,$p' "$work_dir.log")
for feature in "tests, .*missing: GoogleTest" "benchmarks, .*missing: Google Benchmark"; do
    echo "$disabled" | grep -Eq "^ \* $feature" || fail "the summary does not name '$feature' as left out"
done

step "$work_dir.build.log" "building $target alone" cmake --build "$work_dir" --target "$target"
tail -n 20 "$work_dir.build.log"
# Without tests the build still has its test target, which a packager's tools ask for.
step "$work_dir.test.log" "the test target of the build without tests" \
    cmake --build "$work_dir" --target test
passed
