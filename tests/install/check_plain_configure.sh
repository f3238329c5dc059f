#!/bin/sh
# Configures the source from clean with CMake's default generator, Unix Makefiles, and no option,
# as a new user does, on a machine without GoogleTest and Google Benchmark (CMake is told not to
# find them): the configure must succeed and its summary must name the tests and the benchmarks
# as left out and why. Then builds only the target that embeds the icon in the window, which
# must wait for the icon's rendering although that is another directory's target, and the test
# target, which must exist without tests.
# Usage: check_plain_configure.sh SOURCE_DIR WORK_DIR ICON_RESOURCE_TARGET
set -eu
source_dir=$1
work_dir=$2
target=$3

if ! command -v make >/dev/null; then
    echo "make is missing (scripts/install-deps installs it): nothing was built"
    exit 77
fi
rm -rf "$work_dir"
status=0
env -u CMAKE_GENERATOR cmake -S "$source_dir" -B "$work_dir" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work_dir.log" 2>&1 || status=$?
cat "$work_dir.log"
[ "$status" -eq 0 ] || { echo "FAIL: the plain configure ends with status $status"; exit 1; }
failures=0
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$work_dir/CMakeCache.txt" ||
    { echo "FAIL: the plain configure did not use Unix Makefiles"; failures=$((failures + 1)); }
# The summary lists the disabled features after "The following features have been disabled".
disabled=$(sed -n '/features have been disabled/,$p' "$work_dir.log")
for feature in "tests, .*missing: GoogleTest" "benchmarks, .*missing: Google Benchmark"; do
    echo "$disabled" | grep -Eq "^ \* $feature" ||
        { echo "FAIL: the summary does not name '$feature' as left out"; failures=$((failures + 1)); }
done

status=0
cmake --build "$work_dir" --target "$target" >"$work_dir.build.log" 2>&1 || status=$?
tail -n 20 "$work_dir.build.log"
[ "$status" -eq 0 ] || { echo "FAIL: building $target alone ends with status $status"; exit 1; }

# Without tests the build still has its test target, which a packager's tools ask for.
status=0
cmake --build "$work_dir" --target test >"$work_dir.test.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || {
    cat "$work_dir.test.log"
    echo "FAIL: the build without tests has no test target that runs"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
